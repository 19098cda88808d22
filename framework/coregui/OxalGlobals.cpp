#include "OxalGlobals.h"

#include "Oxal_ApplLib.h"
#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_FolderWatch.h"
#include "Oxal_IniFiles.h"
#include "Oxal_MessageHook.h"
#include "Oxal_TreeCodeLevels.h"

#include <QDir>
#include <QWidget>

namespace {

// Returned as if it were a name, so a caller that must know whether the lookup worked should test
// Var_Arr[0] for -1, where the lookup sets it.
const QString NotFound = QStringLiteral("???");
// The order matters: rightLevel and Perm_GetRightLevels pick the values by position, 0 for query,
// 1 for insert, 2 for update and 3 for delete.
const QString RightsColumns = QStringLiteral("USE_I_QUERY;USE_I_INSERT;USE_I_UPDATE;USE_I_DELETE");
const QString NoDescription = QStringLiteral("Χωρίς Περιγραφή");
// Must not exceed the width of TE_BNAME, which is also 40, since the key is stored there.
constexpr int TemplateKeyLength = 40;

// The define functions work alike: fields and indexes are declared first, then the table is
// opened. Where an index is chosen as the current order, that comes after the opening.
void defineDbIni(TOxalDataSet &t)
{
    using T = TOxalFieldType;
    t.addFields({{QStringLiteral("INI_ID"), T::Integer},          {QStringLiteral("INI_SECTION"), T::String, 60},
                  {QStringLiteral("INI_VAR"), T::String, 60},      {QStringLiteral("INI_VALUE"), T::WideString, 300},
                  {QStringLiteral("INI_DESCR"), T::String, 60},    {QStringLiteral("INI_WHEN_INS"), T::DateTime},
                  {QStringLiteral("INI_WHEN_UPD"), T::DateTime},   {QStringLiteral("INI_USER_INS"), T::Integer},
                  {QStringLiteral("INI_USER_UPD"), T::Integer},    {QStringLiteral("INI_TYPE"), T::String, 10},
                  {QStringLiteral("INI_ATTR"), T::Integer}});
    t.addIndex(QStringLiteral("LOGIC_IDX"), QStringLiteral("INI_SECTION;INI_VAR"));
    t.open();
    t.setIndexName(QStringLiteral("LOGIC_IDX"));
}

void definePerm(TOxalDataSet &t)
{
    using T = TOxalFieldType;
    t.addFields({{QStringLiteral("SEL_ID"), T::Integer},        {QStringLiteral("USE_I_QUERY"), T::Integer},
                  {QStringLiteral("USE_I_INSERT"), T::Integer},  {QStringLiteral("USE_I_UPDATE"), T::Integer},
                  {QStringLiteral("USE_I_DELETE"), T::Integer},  {QStringLiteral("SEL_DESCR"), T::WideString, 80}});
    // The unique index allows one row per selection, so a lookup of rights has a single answer.
    t.addIndex(QStringLiteral("SEL_IDX"), QStringLiteral("SEL_ID"), TOxalIndexOption::Unique);
    t.open();
    t.setIndexName(QStringLiteral("SEL_IDX"));
}

void defineTemplates(TOxalDataSet &t)
{
    using T = TOxalFieldType;
    t.addFields({{QStringLiteral("TE_BNAME"), T::String, 40}, {QStringLiteral("TE_DESCR"), T::String, 100},
                  {QStringLiteral("TE_KIND"), T::Integer},     {QStringLiteral("TE_FNAME"), T::WideString, 255}});
    // Not unique, because two files can end up with the same key, for instance a template of the
    // application and one of the user.
    t.addIndex(QStringLiteral("NAME_IDX"), QStringLiteral("TE_BNAME"));
    t.open();
    t.setIndexName(QStringLiteral("NAME_IDX"));
}

void defineCategories(TOxalDataSet &t)
{
    using T = TOxalFieldType;
    t.addFields({{QStringLiteral("VC_ID"), T::Integer},           {QStringLiteral("VC_Descr"), T::WideString, 80},
                  {QStringLiteral("VC_TreeCode"), T::String, 18},  {QStringLiteral("VC_CATEG"), T::Integer},
                  {QStringLiteral("VC_ATTR"), T::Integer},         {QStringLiteral("VC_CODE"), T::WideString, 15},
                  {QStringLiteral("VC_USER_INS"), T::Integer},     {QStringLiteral("VC_USER_UPD"), T::Integer},
                  {QStringLiteral("VC_WHEN_INS"), T::DateTime},    {QStringLiteral("VC_WHEN_UPD"), T::DateTime},
                  {QStringLiteral("VC_WHEN_LUPD"), T::DateTime},   {QStringLiteral("VC_USED"), T::String, 1}});
    t.addIndex(QStringLiteral("PK"), QStringLiteral("VC_ID"), TOxalIndexOption::Unique);
    t.addIndex(QStringLiteral("NameIDx"), QStringLiteral("VC_Descr"));
    // VC_TREECODE is declared above as VC_TreeCode, so this index and the lookups below depend on
    // field names being matched without regard to case.
    t.addIndex(QStringLiteral("CatTreeKod"), QStringLiteral("VC_CATEG;VC_TREECODE"));
    t.open();
    t.setIndexName(QStringLiteral("PK"));
}

void defineDepartments(TOxalDataSet &t)
{
    t.addFields({{QStringLiteral("DEPT_ID"), TOxalFieldType::Integer},
                  {QStringLiteral("DEPT_NAME"), TOxalFieldType::WideString, 80}});
    t.addIndex(QStringLiteral("DEPT_ID_IDX"), QStringLiteral("DEPT_ID"), TOxalIndexOption::Unique);
    t.open();
}

// The gender after the type: a gender counts only for a free noun.
TOxalNumVerbal documentNumVerbal()
{
    TOxalNumVerbal verbal;
    verbal.setPtosi(aptGeniki);
    verbal.setVerbalType(atyFree);
    verbal.setOxalCapitalise(acaLower);
    verbal.setDisplayTypeOn(false);
    verbal.setDelimeter(QStringLiteral("και"));
    verbal.setGender(ageNetral);
    return verbal;
}

// Slot 0 takes the id, or -1 for a failed lookup, and slot 1 the name. Without Appl_Info the
// result is not recorded and the caller has just the returned name.
void setFound(int id, const QVariant &name)
{
    if (!Appl_Info)
        return;
    Appl_Info->Var_Arr[0] = id;
    Appl_Info->Var_Arr[1] = name;
}

// The four rights columns of a selection, or an empty list without a row.
QVariantList rightsRow(int SelID)
{
    const TOxalGlobF *form = Oxal_GlobalsForm();
    if (!form || !form->PermT->isActive())
        return {};
    // A lookup that finds nothing gives a QVariant that converts to an empty list, so callers need
    // one test for a missing form, a closed table and a missing row.
    return form->PermT->lookup(QStringLiteral("SEL_ID"), {SelID}, RightsColumns).toList();
}

// The missing value lets the caller choose what no row means: 0 refuses the right, and -1 keeps
// the case apart from a stored 0.
int rightLevel(int SelID, int column, int missing)
{
    const QVariantList row = rightsRow(SelID);
    return row.isEmpty() ? missing : row[column].toInt();
}

// Null stands both for no globals object and for a category table that is not open, so callers
// have just the pointer to test.
TOxalDataSet *categories()
{
    TOxalGlobF *form = Oxal_GlobalsForm();
    return form && form->VCategT->isActive() ? form->VCategT : nullptr;
}

// The key of a template: the first characters of its file name, upper-cased,
// without what then looks like an extension.
QString templateKey(const QString &fileName)
{
    // The cut comes before the search for the dot. "invoice.v2.rtf" gives "INVOICE.V2", but in a
    // name whose extension lies beyond 40 characters, an earlier dot is taken for its start.
    QString key = fileName.left(TemplateKeyLength).toUpper();
    const int dot = int(key.lastIndexOf(u'.'));
    return dot < 0 ? key : key.left(dot);
}

// Adds one row for each matching file in the folder, with its description taken from the
// "Templates" section of the list file. An error ends the work for this folder: rows already
// posted stay, and the user sees a message naming the list file.
void loadTemplateList(TOxalDataSet &table, const QString &folder, const QString &listName, const QString &pattern,
                      int kind, const QString &errorPrefix)
{
    const QString listFile = folder + listName;
    try {
        const TOxalIniSectionValues descriptions = TOxalIniFile(listFile).SectionValues(QStringLiteral("Templates"));
        const QStringList files = QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &file : files) {
            const QString key = templateKey(file);
            table.append();
            table.fieldByName(QStringLiteral("TE_FNAME")).setString(folder + file);
            table.fieldByName(QStringLiteral("TE_BNAME")).setString(key);
            // The description is looked up under the shortened upper-case key, not the file name,
            // so entries in the list file have to be written in that form.
            table.fieldByName(QStringLiteral("TE_DESCR")).setString(descriptions.ReadString(key, NoDescription));
            table.fieldByName(QStringLiteral("TE_KIND")).setInteger(kind);
            // A refused row is reported by a return value; throwing turns it into the same path as
            // the other errors.
            if (!table.post())
                throw TOxalDataSetError(table.lastError());
        }
    } catch (const std::exception &error) {
        // Drops the row that was being filled, so the table is not left in the middle of an append
        // when the next folder is loaded into it.
        table.cancel();
        OxalInfoMessage(errorPrefix + QDir::toNativeSeparators(listFile) + QStringLiteral("<br>") +
                        QString::fromUtf8(error.what()));
    }
}

// An empty folder stays empty. Adding a slash to it would make the path of the user templates
// contain a double slash when no subfolder is set.
QString withSlash(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

// Appl_Info and its FilesInfo must have been checked by the caller. The root must end in a slash,
// as the folder names are joined straight to it.
void loadTemplates(TOxalDataSet &table, const QString &root, const QString &pattern, const QString &applList,
                   const QString &userList, const QString &userErrorPrefix)
{
    const QString userSubFolder = withSlash(Appl_Info->FilesInfo->Templ_UserSubFolder);
    // Emptying first makes a reload replace the old rows. The application's templates are then
    // added with kind 0 and the user's with kind 1; a failure in the first folder does not stop
    // the second.
    table.emptyTable();
    loadTemplateList(table, root + QStringLiteral("ApplDefined/"), applList, pattern, 0, QStringLiteral("Σφάλμα σε:"));
    loadTemplateList(table, root + QStringLiteral("UserDefined/") + userSubFolder, userList, pattern, 1,
                     userErrorPrefix);
}

} // namespace

// The table becomes a child of this object, so QObject deletes it and the destructor has nothing
// to do. This can be called from the initialiser list because the QObject base is built before the
// members.
TOxalDataSet *TOxalGlobF::NewTable(const char *name)
{
    auto *table = new TOxalDataSet(this);
    table->setObjectName(QString::fromLatin1(name));
    return table;
}

TOxalGlobF::TOxalGlobF(QObject *parent)
    : QObject(parent),
      UserT(NewTable("UserT")),
      RolesT(NewTable("RolesT")),
      DbIniT(NewTable("DbIniT")),
      UsrLekT(NewTable("UsrLekT")),
      FieldsM(NewTable("FieldsM")),
      PermT(NewTable("PermT")),
      TemplT(NewTable("TemplT")),
      ExTemplT(NewTable("ExTemplT")),
      VCategT(NewTable("VCategT")),
      TaxOffT(NewTable("TaxOffT")),
      DeptsT(NewTable("DeptsT")),
      EuroVerbal(documentNumVerbal()),
      NumVerb(documentNumVerbal())
{
    // These tables get their columns here and are open from the start. UserT, RolesT, UsrLekT,
    // FieldsM and TaxOffT are just created.
    defineDbIni(*DbIniT);
    definePerm(*PermT);
    defineTemplates(*TemplT);
    defineTemplates(*ExTemplT);
    defineCategories(*VCategT);
    defineDepartments(*DeptsT);
}

TOxalGlobF::~TOxalGlobF() = default;

QString TOxalGlobF::Get_DeptName_ByID_Method(int id)
{
    const QVariant name = DeptsT->lookup(QStringLiteral("DEPT_ID"), {id}, QStringLiteral("DEPT_NAME"));
    // An invalid value means that no row has the id. A department with an empty name is valid and
    // is returned as found.
    if (!name.isValid()) {
        setFound(-1, NotFound);
        return NotFound;
    }
    setFound(id, name.toString());
    return name.toString();
}

// The type is simply the id as text, the same answer Get_RecSetType_ByID gives without a globals
// object.
QString TOxalGlobF::Get_RecSetType_ByID_Method(int id)
{
    return QString::number(id);
}

// Moves FieldsM to the record found, and the edit or delete that follows acts on that current
// record. With no table name, the field name alone decides.
bool TOxalGlobF::locateFieldRecord(const QString &fn, const QString &tn)
{
    if (tn.isEmpty())
        return FieldsM->locate(QStringLiteral("FID_NAME"), fn);
    return FieldsM->locate(QStringLiteral("FID_NAME;FID_TABLE"), {fn, tn});
}

// Updates the record if it exists and otherwise adds it. The id is written for a new record only:
// an existing one keeps its FID_ID, and aid is ignored.
void TOxalGlobF::addEditFieldRecord(const QString &fn, const QString &tn, const QString &descr,
                                    const QString *edescr, int aid, int akind, int attr, int ALev)
{
    if (locateFieldRecord(fn, tn)) {
        FieldsM->edit();
    } else {
        FieldsM->append();
        FieldsM->fieldByName(QStringLiteral("FID_NAME")).setString(fn);
        FieldsM->fieldByName(QStringLiteral("FID_ID")).setInteger(aid);
    }
    FieldsM->fieldByName(QStringLiteral("FID_TABLE")).setString(tn);
    FieldsM->fieldByName(QStringLiteral("FID_LEVEL")).setInteger(ALev);
    FieldsM->fieldByName(QStringLiteral("FID_LTYPE")).setInteger(akind);
    FieldsM->fieldByName(QStringLiteral("FID_Attr")).setInteger(attr);
    FieldsM->fieldByName(QStringLiteral("FID_DESCR")).setString(descr);
    // A null pointer leaves the extra description as it is, which is how the shorter overload
    // spares a text set earlier.
    if (edescr)
        FieldsM->fieldByName(QStringLiteral("FID_EDESCR")).setString(*edescr);
    if (!FieldsM->post()) {
        // The reason is saved before cancel, so it is still the message of the failed post when it
        // is thrown. The cancel ends the edit, leaving the table ready for the next call.
        const QString why = FieldsM->lastError();
        FieldsM->cancel();
        throw TOxalDataSetError(why);
    }
}

void TOxalGlobF::AddEdit_One_MFieldRec(const QString &fn, const QString &tn, const QString &descr, int aid, int akind,
                                       int attr, int ALev)
{
    addEditFieldRecord(fn, tn, descr, nullptr, aid, akind, attr, ALev);
}

// An empty edescr is still written and so clears the stored text, unlike a call to the overload
// without it.
void TOxalGlobF::AddEdit_One_MFieldRec(const QString &fn, const QString &tn, const QString &descr,
                                       const QString &edescr, int aid, int akind, int attr, int ALev)
{
    addEditFieldRecord(fn, tn, descr, &edescr, aid, akind, attr, ALev);
}

// Does nothing when no record matches.
void TOxalGlobF::Delete_One_MFieldRec(const QString &fn, const QString &tn)
{
    if (locateFieldRecord(fn, tn))
        FieldsM->deleteRecord();
}

namespace {

// Keeps a folder name that the watch already has and starts a watch that is idle, provided
// automatic refresh is on. A running watch is left running even when the setting is off, so
// repeated calls do no harm.
void startTemplateWatch(TOxalFolderWatch *watch, const QString &folder, bool autoRefresh)
{
    if (!watch)
        return;
    if (watch->FolderName().isEmpty())
        watch->SetFolderName(folder);
    if (!watch->Active() && autoRefresh)
        watch->SetActive(true);
}

// The template lists follow their folders from now on; this also runs when
// reading the lists was broken off by an error.
class TTemplateWatchStarter
{
public:
    explicit TTemplateWatchStarter(const TFiles_Info &files) : m_files(files) {}
    ~TTemplateWatchStarter()
    {
        // The main form takes part by also implementing TOxalTemplateFolderWatches. If it does
        // not, or there is no main form, the cast gives null and no watch is started.
        auto *watches = dynamic_cast<TOxalTemplateFolderWatches *>(Appl_Info->MainForm);
        if (!watches)
            return;
        startTemplateWatch(watches->RtfTemplateWatch(), m_files.RtfTempl_Path, m_files.AutoRefresh_Templates_Rtf);
        startTemplateWatch(watches->XlsTemplateWatch(), m_files.XLSTempl_Path, m_files.AutoRefresh_Templates_Xls);
    }

private:
    // Held by reference, so the settings must outlive this object.
    const TFiles_Info &m_files;
};

} // namespace

void TOxalGlobF::Load_Templ_IntoMem()
{
    if (!Appl_Info || !Appl_Info->FilesInfo)
        return;
    const TFiles_Info &files = *Appl_Info->FilesInfo;
    // The work is done in the destructor, when this function is left and both tables have been
    // filled. It needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the loading.
    const TTemplateWatchStarter watchStarter(files);
    if (files.NeedsTemplRTFFolders) {
        // Controls attached to the table are held still during the reload, so they do not follow
        // each emptied and appended row; the matching enableControls must come after it.
        TemplT->disableControls();
        loadTemplates(*TemplT, files.RtfTempl_Path, QStringLiteral("*.rtf"), QStringLiteral("ApplTempl.ini"),
                      QStringLiteral("UserTempl.ini"), QStringLiteral("Σφάλμα σε:"));
        TemplT->enableControls();
    }
    if (files.NeedsTemplXLSFolders) {
        ExTemplT->disableControls();
        loadTemplates(*ExTemplT, files.XLSTempl_Path, QStringLiteral("*.xlsx"), QStringLiteral("ApplTemplxls.ini"),
                      QStringLiteral("UserTemplxls.ini"), QStringLiteral("Σφάλμα σε"));
        ExTemplT->enableControls();
    }
}

// Gives null when Appl_Info is missing, when no object is set and when the object is of another
// class. The functions below rely on this and test the result.
TOxalGlobF *Oxal_GlobalsForm()
{
    return Appl_Info ? qobject_cast<TOxalGlobF *>(Appl_Info->Appl_GlobalsForm) : nullptr;
}

// Exactly 1 grants the right. Any other level, as well as a selection without a row, refuses it.
bool Perm_QueryAllowed(int SelID)
{
    return rightLevel(SelID, 0, 0) == 1;
}

bool Perm_Allowed(int SelID)
{
    return Perm_QueryAllowed(SelID);
}

bool Perm_InsertAllowed(int SelID)
{
    return rightLevel(SelID, 1, 0) == 1;
}

bool Perm_UpdateAllowed(int SelID)
{
    return rightLevel(SelID, 2, 0) == 1;
}

// Returns -1 when there is no row or no open table, so the caller can tell that from a stored
// level of 0.
int Perm_QueryLevel(int SelID)
{
    return rightLevel(SelID, 0, -1);
}

void Perm_GetRights(int SelID, bool &Query, bool &Insert, bool &Update, bool &Delete)
{
    int levels[4];
    // The array needs no start values, because the call sets all four levels even when no row is
    // found.
    Perm_GetRightLevels(SelID, levels[0], levels[1], levels[2], levels[3]);
    Query = levels[0] == 1;
    Insert = levels[1] == 1;
    Update = levels[2] == 1;
    Delete = levels[3] == 1;
}

void Perm_GetRightLevels(int SelID, int &Query, int &Insert, int &Update, int &Delete)
{
    // Set before the lookup, so an early return means no rights. Reading the row once also
    // replaces four separate lookups.
    Query = Insert = Update = Delete = 0;
    const QVariantList row = rightsRow(SelID);
    if (row.isEmpty())
        return;
    Query = row[0].toInt();
    Insert = row[1].toInt();
    Update = row[2].toInt();
    Delete = row[3].toInt();
}

QString Get_UserName(int id)
{
    TOxalGlobF *form = Oxal_GlobalsForm();
    return form ? form->Get_UserName_ByID_Method(id) : NotFound;
}

QString Get_RoleName_ByID(int id)
{
    TOxalGlobF *form = Oxal_GlobalsForm();
    return form ? form->Get_RoleName_ByID_Method(id) : NotFound;
}

QString Get_DeptName_ByID(int id)
{
    TOxalGlobF *form = Oxal_GlobalsForm();
    return form ? form->Get_DeptName_ByID_Method(id) : NotFound;
}

QString Oxal_cxFieldHint;

bool Get_FieldDescr(const QString &key, QString &Descr, QString &SDescr, int &itype, int &iattr, int &ilevel,
                    int &udefid, bool &IsActive, int par1)
{
    // Cleared before the lookup, so a hint from an earlier field is not taken for one of this
    // field.
    Oxal_cxFieldHint.clear();
    TOxalGlobF *form = Oxal_GlobalsForm();
    if (form)
        return form->Get_FieldDescr_Method(key, Descr, SDescr, itype, iattr, ilevel, udefid, IsActive, par1, 0);
    // Without a globals object all the outputs still get a value: the key serves as both
    // descriptions, and false tells the caller that nothing was found.
    Descr = SDescr = key;
    itype = 1;
    ilevel = 100;
    iattr = udefid = 0;
    IsActive = false;
    return false;
}

QString Get_RecSetType_ByID(int id)
{
    TOxalGlobF *form = Oxal_GlobalsForm();
    return form ? form->Get_RecSetType_ByID_Method(id) : QString::number(id);
}

// Besides returning the description, it spreads the row over Var_Arr: description in slot 1, tree
// code in 3, attribute in 5, code in 7 and category list in 8. Slots 2, 4 and 6 are not touched.
QString Oxal_Get_VC_Descr(int ID)
{
    TOxalDataSet *table = categories();
    const QVariantList row = table ? table->lookup(QStringLiteral("VC_ID"), {ID},
                                                   QStringLiteral("VC_DESCR;VC_TREECODE;VC_ATTR;VC_CODE;VC_CATEG"))
                                         .toList()
                                   : QVariantList();
    if (!Appl_Info)
        return row.isEmpty() ? NotFound : row[0].toString();
    TVarArr_Type &found = Appl_Info->Var_Arr;
    if (row.isEmpty()) {
        // The same slots are reset on a miss, so that values of a category found earlier cannot be
        // taken for this one.
        found[0] = -1;
        found[1] = NotFound;
        found[3] = QString();
        found[5] = 0;
        found[7] = QString();
        found[8] = 0;
        return NotFound;
    }
    found[0] = ID;
    found[1] = row[0].toString();
    found[3] = row[1].toString();
    // The numbers are stored as text here but as integers on a miss, so readers should convert
    // with toInt, which handles both.
    found[5] = row[2].toString();
    found[7] = row[3].toString();
    found[8] = row[4].toString();
    return row[0].toString();
}

void Oxal_Get_VC_TreeCodeDescr(int ID, QString &TreeCode, QString &Descr)
{
    TOxalDataSet *table = categories();
    const QVariantList row =
        table ? table->lookup(QStringLiteral("VC_ID"), {ID}, QStringLiteral("VC_TREECODE;VC_DESCR")).toList()
              : QVariantList();
    // TreeCode is left as the caller passed it; a caller that wants to detect the miss should pass
    // it in empty.
    if (row.isEmpty()) {
        Descr = NotFound;
        return;
    }
    TreeCode = row[0].toString();
    Descr = row[1].toString();
}

// A list's codes are either the framework's 18-character ones or the
// product's 12-character ones (levels ending at 2, 5, 8, 10 and 12); the
// path walks the groups of the coding the category's own code has.
QString Oxal_Get_VC_PathDescr(int Categ, int ID, const QString &Sep)
{
    constexpr int Code12Length = 12;
    constexpr TOxalTreeCodeGroups Groups12 = {2, 5, 8, 10, 12};
    QString treeCode;
    QString result;
    Oxal_Get_VC_TreeCodeDescr(ID, treeCode, result);
    const bool twelve = !treeCode.isEmpty() && treeCode.size() <= Code12Length;
    const int codeLength = twelve ? Code12Length : 18;
    // A code shorter than 12 is padded first, because the level is worked out on the full length.
    const int level = twelve ? Oxal_TreeCodeLevelOf(Oxal_TreeCodePadded(treeCode, Code12Length), Groups12)
                             : TreeCode18_Level(treeCode);
    if (level == 0)
        return QString();
    TOxalDataSet *table = categories();
    // Goes from the parent up to the root and puts each description in front, so the root ends up
    // first. For 001000100010000000, level 3, the ancestors are 001000100000000000 and then
    // 001000000000000000.
    for (int k = level - 1; k >= 1; --k) {
        QString ancestor;
        if (twelve)
            Oxal_TreeCodePrefix(treeCode, k, Groups12, ancestor);
        else
            TreeCode18_Prefix(treeCode, k, ancestor);
        // Ancestors are stored at full length, so the prefix is filled up with zeros; "0010001"
        // alone would match no row.
        ancestor = ancestor.leftJustified(codeLength, u'0');
        const QVariant description =
            table ? table->lookup(QStringLiteral("VC_CATEG;VC_TREECODE"), {Categ, ancestor}, QStringLiteral("VC_DESCR"),
                                  TOxalLocateOption::CaseInsensitive)
                  : QVariant();
        result = (description.isValid() ? description.toString() : NotFound) + Sep + result;
    }
    return result;
}

QString Oxal_Get_VC_FullDescr(int ID)
{
    // Called for what it leaves in Var_Arr: slot 8 holds the category list, which the path needs
    // to find the ancestors. It has to be read before another lookup overwrites it.
    Oxal_Get_VC_Descr(ID);
    const int categ = Appl_Info ? Appl_Info->Var_Arr[8].toInt() : 0;
    return Oxal_Get_VC_PathDescr(categ, ID, QStringLiteral(" \\ "));
}
