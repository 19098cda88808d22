/*
 * Creates the product's shared tables and image lists on top of TOxalGlobF, gives nine tables
 * their columns and opens them, and answers questions about names and field captions from such
 * tables. The constructor does the table work, while the images are filled later by separate
 * calls. A name lookup returns its text and also leaves the id, the name and, for users, further
 * details in Appl_Info->Var_Arr. That array is shared, so a caller has to read it before the next
 * lookup overwrites it. Other code reaches the object through Vell_GlobalsForm(), which can return
 * null.
 */
#include "VellGlobals.h"

#include "Oxal_ApplLib.h"
#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_FrameworkTexts.h"
#include "Vell_ApplInfo.h"

#include "Vell_ApplImages.h"

#include <Oxal_FormattedEditImages.h>
#include <Oxal_ImageList.h>

#include <QPolygon>
#include <QPainter>

namespace {

// Returned by the lookups for an unknown id or a closed table. Get_RecSetType_ByID_Method()
// compares against it to choose its own fallback, so the two must stay in step.
const QString NotFound = QStringLiteral("???");

using T = TOxalFieldType;

// The columns come first, since the index names one of them, then the index, and only then is the
// table opened. Making the index current after that puts the rows in ET_ID order.
void defineActionTypes(TOxalDataSet &t)
{
    t.addFields({{QStringLiteral("ET_ID"), T::Integer},          {QStringLiteral("ET_TREECODE"), T::String, 18},
                  {QStringLiteral("ET_DESCR"), T::WideString, 100}, {QStringLiteral("ET_EDESCR"), T::WideString, 100},
                  {QStringLiteral("ET_CATEG"), T::Integer},       {QStringLiteral("ET_CODE"), T::WideString, 15},
                  {QStringLiteral("ET_HASSTATUS"), T::String, 1}, {QStringLiteral("ET_DI_SUBJECT"), T::WideString, 100},
                  {QStringLiteral("ET_ATTR"), T::Integer},        {QStringLiteral("ET_DISP"), T::Integer},
                  {QStringLiteral("ET_COLOR"), T::Integer},       {QStringLiteral("ET_DI_STATE"), T::Integer},
                  {QStringLiteral("ET_NEWATTR"), T::Integer},     {QStringLiteral("ET_VATID"), T::Integer},
                  {QStringLiteral("ET_WHEN_INS"), T::DateTime},   {QStringLiteral("ET_WHEN_UPD"), T::DateTime},
                  {QStringLiteral("ET_WHEN_LUPD"), T::DateTime},  {QStringLiteral("ET_USER_INS"), T::Integer},
                  {QStringLiteral("ET_USER_UPD"), T::Integer}});
    t.addIndex(QStringLiteral("ET_ID_IDX"), QStringLiteral("ET_ID"));
    t.open();
    t.setIndexName(QStringLiteral("ET_ID_IDX"));
}

// Follows the same sequence as defineActionTypes(): columns, index, open, then the index made
// current, here on MPL_ID. The remaining define functions add no index, so a change that relies on
// id order in their tables has to add one.
void definePlaces(TOxalDataSet &t)
{
    t.addFields({{QStringLiteral("MPL_ID"), T::Integer},           {QStringLiteral("MPL_KIND"), T::Integer},
                  {QStringLiteral("MPL_NAME"), T::WideString, 100}, {QStringLiteral("MPL_COUNTRY"), T::Integer},
                  {QStringLiteral("MPL_LEVEL"), T::Integer},        {QStringLiteral("MPL_CODE"), T::String, 15},
                  {QStringLiteral("MPL_EXTCODE1"), T::String, 20},  {QStringLiteral("MPL_EXTCODE2"), T::String, 20},
                  {QStringLiteral("MPL_ISLANDREG"), T::String, 1},  {QStringLiteral("MPL_ISLANDOFF"), T::String, 1},
                  {QStringLiteral("MPL_EXTCODEARO"), T::String, 20}, {QStringLiteral("MPL_NOTES2"), T::Memo}});
    t.addIndex(QStringLiteral("MPL_ID_IDX"), QStringLiteral("MPL_ID"));
    t.open();
    t.setIndexName(QStringLiteral("MPL_ID_IDX"));
}

void defineStampTypes(TOxalDataSet &t)
{
    t.addFields({{QStringLiteral("ENSHTY_ID"), T::Integer},          {QStringLiteral("ENSHTY_CATEG"), T::Integer},
                  {QStringLiteral("ENSHTY_SDESCR"), T::WideString, 20}, {QStringLiteral("ENSHTY_SUDESCR"), T::WideString, 20},
                  {QStringLiteral("ENSHTY_DESCR"), T::WideString, 100}, {QStringLiteral("ENSHTY_WHEN_INS"), T::DateTime},
                  {QStringLiteral("ENSHTY_WHEN_UPD"), T::DateTime},    {QStringLiteral("ENSHTY_WHEN_LUPD"), T::DateTime},
                  {QStringLiteral("ENSHTY_USER_INS"), T::Integer},     {QStringLiteral("ENSHTY_USER_UPD"), T::Integer},
                  {QStringLiteral("ENSHTY_VALUE"), T::Float},          {QStringLiteral("ENSHTY_CODE"), T::WideString, 15}});
    t.open();
}

void defineLedgerAccounts(TOxalDataSet &t)
{
    t.addFields({{QStringLiteral("LG_ID"), T::Integer},            {QStringLiteral("LG_DESCR"), T::WideString, 100},
                  {QStringLiteral("LG_TREECODE"), T::String, 18},   {QStringLiteral("LG_CATEG"), T::Integer},
                  {QStringLiteral("LG_BALANCE_TRANSFER"), T::String, 1}, {QStringLiteral("LG_ATTR"), T::Integer},
                  {QStringLiteral("LG_CODE"), T::String, 20},       {QStringLiteral("LG_WHEN_INS"), T::DateTime},
                  {QStringLiteral("LG_WHEN_UPD"), T::DateTime},     {QStringLiteral("LG_USER_INS"), T::Integer},
                  {QStringLiteral("LG_USER_UPD"), T::Integer},      {QStringLiteral("LG_WHEN_LUPD"), T::DateTime}});
    t.open();
}

void defineScripts(TOxalDataSet &t)
{
    t.addFields({{QStringLiteral("SCRIPT_ID"), T::Integer},          {QStringLiteral("SCRIPT_CATEG"), T::Integer},
                  {QStringLiteral("SCRIPT_CODE"), T::WideString, 40},  {QStringLiteral("SCRIPT_DESCR"), T::WideString, 100},
                  {QStringLiteral("SCRIPT_LANG"), T::Integer},         {QStringLiteral("SCRIPT_SOURCE"), T::Memo}});
    t.open();
}

void defineCreditorCodes(TOxalDataSet &t)
{
    t.addFields({{QStringLiteral("CCET_ID"), T::Integer},           {QStringLiteral("CCET_EXTCUST"), T::Integer},
                  {QStringLiteral("CCET_TREECODE"), T::String, 18},  {QStringLiteral("CCET_DESCR"), T::WideString, 100},
                  {QStringLiteral("CCET_ATTR"), T::Integer},         {QStringLiteral("CCET_CUSTCODE"), T::WideString, 20},
                  {QStringLiteral("CCET_CUSTCODE2"), T::WideString, 20}, {QStringLiteral("CCET_USED"), T::String, 1},
                  {QStringLiteral("CCET_POSSRES"), T::WideString, 255}, {QStringLiteral("CCET_STR1"), T::WideString, 100},
                  {QStringLiteral("CCET_WHEN_INS"), T::DateTime},
                  {QStringLiteral("CCET_WHEN_UPD"), T::DateTime},    {QStringLiteral("CCET_WHEN_LUPD"), T::DateTime},
                  {QStringLiteral("CCET_USER_INS"), T::Integer},     {QStringLiteral("CCET_USER_UPD"), T::Integer}});
    t.open();
}

void defineCreditorLinks(TOxalDataSet &t)
{
    t.addFields({{QStringLiteral("CCCET_ID"), T::Integer},        {QStringLiteral("CCCET_EXTCUST"), T::Integer},
                  {QStringLiteral("CCCET_ENCATEG"), T::Integer},   {QStringLiteral("CCCET_CCET"), T::Integer},
                  {QStringLiteral("CCCET_ACTIVE"), T::String, 1},  {QStringLiteral("CCCET_WHEN_INS"), T::DateTime},
                  {QStringLiteral("CCCET_WHEN_UPD"), T::DateTime}, {QStringLiteral("CCCET_WHEN_LUPD"), T::DateTime},
                  {QStringLiteral("CCCET_USER_INS"), T::Integer},  {QStringLiteral("CCCET_USER_UPD"), T::Integer}});
    t.open();
}

// UL_ID carries a table number in its thousands, and UL_USED marks a row in use with a plus sign.
// The two UsrLekT filters below depend on both conventions and on UL_RESTRICTED being 1 for a
// restricted label.
void defineLabels(TOxalDataSet &t)
{
    t.addFields({{QStringLiteral("UL_ID"), T::Integer},              {QStringLiteral("UL_NAME"), T::WideString, 60},
                  {QStringLiteral("UL_USED"), T::String, 1},          {QStringLiteral("UL_DESCR"), T::WideString, 100},
                  {QStringLiteral("UL_EDESCR"), T::WideString, 100},  {QStringLiteral("UL_LEVEL"), T::Integer},
                  {QStringLiteral("UL_RESTRICTED"), T::Integer},      {QStringLiteral("UL_PERMIT_SHOW"), T::Integer},
                  {QStringLiteral("UL_PERMIT_EDIT"), T::Integer},     {QStringLiteral("UL_PERMIT_REQ"), T::Integer},
                  {QStringLiteral("UL_ROLEPERMIT_SHOW"), T::Integer}, {QStringLiteral("UL_ROLEPERMIT_EDIT"), T::Integer},
                  {QStringLiteral("UL_ROLEPERMIT_REQ"), T::Integer}});
    t.open();
}

void defineSetLabels(TOxalDataSet &t)
{
    t.addFields({{QStringLiteral("UDSD_ID"), T::Integer},            {QStringLiteral("UDSD_SET"), T::Integer},
                  {QStringLiteral("UDSD_UDEF"), T::Integer},          {QStringLiteral("UDSD_USED"), T::String, 1},
                  {QStringLiteral("UDSD_DESCR"), T::WideString, 100}, {QStringLiteral("UDSD_EDESCR"), T::WideString, 100},
                  {QStringLiteral("UDSD_RESTRICTED"), T::Integer}});
    t.open();
}

// Writes the values from slot 0 upward and leaves the slots after them untouched. After a user
// lookup has filled slots 0 to 8, a role lookup replaces just 0 and 1, so slots 2 to 8 still
// describe the earlier user. Var_Arr needs at least nine elements, the longest list passed here.
// Without Appl_Info nothing is stored, and the lookups still return their text.
void setSlots(std::initializer_list<QVariant> values)
{
    if (!Appl_Info)
        return;
    int slot = 0;
    for (const QVariant &value : values)
        Appl_Info->Var_Arr[std::size_t(slot++)] = value;
}

} // namespace

// The base class is built first, so NewTable() can be called in the initialiser list. The image
// lists have this object as their parent, which deletes them with it.
TVellGlobF::TVellGlobF(QObject *parent)
    : TOxalGlobF(parent),
      ETypesT(NewTable("ETypesT")),
      MplT(NewTable("MplT")),
      EnshmaTypesT(NewTable("EnshmaTypesT")),
      LGAccT(NewTable("LGAccT")),
      LgPerT(NewTable("LgPerT")),
      RTScriptsT(NewTable("RTScriptsT")),
      CCET(NewTable("CCET")),
      CrossCCET(NewTable("CrossCCET")),
      ProDefT(NewTable("ProDefT")),
      ProDefDetT(NewTable("ProDefDetT")),
      PriceListsT(NewTable("PriceListsT")),
      PriceListsDetT(NewTable("PriceListsDetT")),
      CollCaseAggrT(NewTable("CollCaseAggrT")),
      UDSetsT(NewTable("UDSetsT")),
      UDSetDetT(NewTable("UDSetDetT")),
      UCaseT(NewTable("UCaseT")),
      UCustT(NewTable("UCustT")),
      UAntiT(NewTable("UAntiT")),
      UEdikT(NewTable("UEdikT")),
      UAdikT(NewTable("UAdikT")),
      USymbT(NewTable("USymbT")),
      UContT(NewTable("UContT")),
      UDepT(NewTable("UDepT")),
      UAntiklT(NewTable("UAntiklT")),
      UUserT(NewTable("UUserT")),
      RestricT(NewTable("RestricT")),
      URestT(NewTable("URestT")),
      UEconomT(NewTable("UEconomT")),
      URelFilesT(NewTable("URelFilesT")),
      Comm1T(NewTable("Comm1T")),
      FltCrossCCET(NewTable("FltCrossCCET")),
      EnTypesRestrT(NewTable("EnTypesRestrT")),
      MainImList(new TOxalImageList(16, 16, this)),
      BigImList(new TOxalImageList(32, 32, this)),
      EditIm(new TOxalImageList(16, 16, this))
{
    // Each define function may run once its table exists. A table created above that does not
    // appear in these calls gets no columns from them.
    defineActionTypes(*ETypesT);
    definePlaces(*MplT);
    defineStampTypes(*EnshmaTypesT);
    defineLedgerAccounts(*LGAccT);
    defineScripts(*RTScriptsT);
    defineCreditorCodes(*CCET);
    defineCreditorLinks(*CrossCCET);
    // This table is not created in the list above but comes from the base class. Only its columns
    // are set here.
    defineLabels(*UsrLekT);
    defineSetLabels(*UDSetDetT);
    defineLookupTables();
    // These settings belong to the one shared EpitokioVerbal object: upper case, Greek words for
    // zero, the joiner and the decimal part, neuter gender and nominative case. A caller that
    // changes one of them changes it for later users too.
    EpitokioVerbal.setOxalCapitalise(acaUpper);
    EpitokioVerbal.setZero(QStringLiteral("μηδεν"));
    EpitokioVerbal.setDisplayTypeOn(true);
    EpitokioVerbal.setDelimeter(QStringLiteral("και"));
    EpitokioVerbal.setDecimalPieces(QStringLiteral("εκατοστα"));
    EpitokioVerbal.setGender(ageNetral);
    EpitokioVerbal.setPtosi(aptOnomastiki);
    connectFileSearch();
}

TVellGlobF::~TVellGlobF() = default;

namespace {

// A small dark-orange arrow pointing at the changed row's name.
QPixmap changedMark()
{
    // A new QPixmap has undefined content, so it is made transparent before drawing.
    QPixmap mark(12, 12);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD2, 0x5A, 0x00));
    // The left edge runs from (2,1) to (2,11) and the tip is at (10,6), halfway down, so the arrow
    // points right. With no pen set, the shape has no outline.
    painter.drawPolygon(QPolygon({QPoint(2, 1), QPoint(10, 6), QPoint(2, 11)}));
    return mark;
}

} // namespace

// Fills the 16-pixel list as well as the 32-pixel one, and makes the mark for changed rows. The
// constructor only creates the lists, so this has to run before their images or ChangedPicture are
// used.
void TVellGlobF::FillBigImList()
{
    VellImages::FillMainImages(*MainImList);
    VellImages::FillBigImages(*BigImList);
    ChangedPicture = changedMark();
}

void TVellGlobF::FillEditIm()
{
    Oxal_FillFormattedEditImages(*EditIm);
}

// Stores nine slots on each path, in this order: id, name, role, group, ledger account, USR_AM,
// last name, first name and sex. Since all nine are written even when the user is unknown, no
// detail of an earlier user remains.
QString TVellGlobF::Get_UserName_ByID_Method(int id)
{
    // User 0 is no one user but the whole office, as the users' lists name it.
    if (id == 0) {
        setSlots({0, Oxal_Texts.common.averageAbbreviation, 0, 0, 0, QString(), QString(), QString(), 0});
        return Oxal_Texts.common.averageAbbreviation;
    }
    // The active check comes first, so a closed table is never searched. A successful locate()
    // leaves UserT on the found row, from which the fields below are read, so the call moves the
    // table's current row for whoever else uses it.
    if (UserT->isActive() && UserT->locate(QStringLiteral("USR_ID"), id)) {
        const auto text = [this](const char *name) { return UserT->fieldByName(QString::fromLatin1(name)).asString(); };
        const auto number = [this](const char *name) { return UserT->fieldByName(QString::fromLatin1(name)).asInteger(); };
        const QString name = text("USR_NAME");
        setSlots({id, name, number("USR_ROLE"), number("USR_GROUP"), number("USR_LGACC"), text("USR_AM"),
                  text("USR_LNAME"), text("USR_FNAME"), number("USR_SEX")});
        return name;
    }
    // The id -1 lets a reader of the slots tell an unknown user from user 0, which is a valid
    // answer above.
    setSlots({-1, NotFound, 0, 0, 0, QString(), QString(), QString(), 0});
    return NotFound;
}

namespace {

// Shared by the lookups that need just a name. A closed table and a missing key both end as an
// invalid value, giving -1 and the question marks in the slots. A row with an empty name counts as
// found and returns the empty text. It uses lookup() and not locate(), and reads no field of the
// current row.
QString nameLookup(TOxalDataSet &table, const char *key, const char *nameColumn, int id)
{
    const QVariant name = table.isActive()
        ? table.lookup(QString::fromLatin1(key), {id}, QString::fromLatin1(nameColumn)) : QVariant();
    if (!name.isValid()) {
        setSlots({-1, NotFound});
        return NotFound;
    }
    setSlots({id, name.toString()});
    return name.toString();
}

// The dictionary row of the field by its name alone, for as long as the
// persons subsystem, which reads roles and user-defined fields too, is not
// set up to answer.
TVell_FieldCaption plainFieldCaption(TOxalDataSet &fields, const QString &key)
{
    // The key serves as caption until a row is found, so an unknown field still shows something
    // readable.
    TVell_FieldCaption caption;
    caption.Caption = caption.FullCaption = key;
    // The search ignores letter case. The positions row[0] to row[3] follow the order of the names
    // in this list, so a column added or moved here must be matched below. An invalid result turns
    // into an empty list, which means not found.
    const QVariantList row = fields.isActive()
        ? fields.lookup(QStringLiteral("FID_NAME"), {key}, QStringLiteral("FID_DESCR;FID_LTYPE;FID_ATTR;FID_LEVEL"),
                        TOxalLocateOption::CaseInsensitive).toList()
        : QVariantList();
    if (row.isEmpty())
        return caption;
    caption.Found = true;
    caption.Caption = caption.FullCaption = row[0].toString();
    caption.Kind = row[1].toInt();
    caption.Attributes = row[2].toInt();
    caption.Level = row[3].toInt();
    return caption;
}

} // namespace

QString TVellGlobF::Get_RoleName_ByID_Method(int id)
{
    return nameLookup(*RolesT, "ROLE_ID", "ROLE_NAME", id);
}

QString TVellGlobF::Get_TaxOffice_ByID_Method(int id)
{
    return nameLookup(*TaxOffT, "TAXO_ID", "TAXO_NAME", id);
}

// A record set's kind is the table its members come from, named as the
// rights catalogue names that table; a kind the catalogue lacks shows its
// number.
QString TVellGlobF::Get_RecSetType_ByID_Method(int id)
{
    // For an id of 42 that is missing, or whose description is empty, the result is "42". Only the
    // returned text is replaced: the slots keep what nameLookup() stored, so for a missing id they
    // hold -1 and the question marks.
    const QString name = nameLookup(*PermT, "SEL_ID", "SEL_DESCR", id);
    return name == NotFound || name.isEmpty() ? QString::number(id) : name;
}

// Every output is assigned whether or not the field is known, and IsActive always equals the
// returned value. Descr and SDescr receive the same caption. The set number matters only to the
// holder, and the last, unnamed argument is ignored.
bool TVellGlobF::Get_FieldDescr_Method(const QString &key, QString &Descr, QString &SDescr, int &itype, int &iattr,
                                       int &ilevel, int &udefid, bool &IsActive, int setId, int)
{
    // The holder is asked when the application info exists and a holder has been installed.
    // Otherwise the plain dictionary lookup answers, which knows nothing of sets.
    const TVell_HoldersInfo *holders = Vell_ApplInfo ? &Vell_ApplInfo->Holders_Info : nullptr;
    const TVell_FieldCaption caption = holders && holders->Get_FieldCaption_Holder
                                           ? holders->Get_FieldCaption_Holder(key, setId)
                                           : plainFieldCaption(*FieldsM, key);
    Descr = SDescr = caption.Caption;
    itype = caption.Kind;
    iattr = caption.Attributes;
    ilevel = caption.Level;
    udefid = caption.UserFieldID;
    IsActive = caption.Found;
    return caption.Found;
}

// Integer division takes the table number out of the label's id: 12034 / 1000 gives 12, so that
// label passes when UsrAskedTable is 12. UsrAskedTable must be set before the table is filtered,
// and labels not marked with a plus are left out.
bool TVellGlobF::UsrLekTFilterRecord_byTable(const TOxalDataSet &table) const
{
    return table.fieldByName(QStringLiteral("UL_ID")).asInteger() / 1000 == UsrAskedTable &&
           table.fieldByName(QStringLiteral("UL_USED")).asString() == u"+";
}

// Accepts used labels whose restriction is exactly 1, whatever table they belong to. UsrAskedTable
// plays no part here.
bool TVellGlobF::UsrLekTFilterRecord_byRestriction(const TOxalDataSet &table) const
{
    return table.fieldByName(QStringLiteral("UL_RESTRICTED")).asInteger() == 1 &&
           table.fieldByName(QStringLiteral("UL_USED")).asString() == u"+";
}

// Returns null when there is no Appl_Info, when no globals form is set, or when the form is of
// another class, so callers have to check the result. The object stays owned elsewhere.
TVellGlobF *Vell_GlobalsForm()
{
    return Appl_Info ? qobject_cast<TVellGlobF *>(Appl_Info->Appl_GlobalsForm) : nullptr;
}
