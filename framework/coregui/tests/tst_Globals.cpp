/*
 * Checks the global lookup functions against tables that the tests fill themselves: permissions,
 * users, departments, categories, field descriptions and document templates. Free functions such
 * as Get_UserName go through Appl_Info to the globals form, where TTestGlobF answers some of the
 * lookups. Besides the name they return, several lookups leave further values in
 * Appl_Info->Var_Arr, which the next lookup overwrites, so a test reads it right after the call.
 * init builds the information object before the form, and cleanup takes them down in reverse.
 */
#include "OxalGlobals.h"
#include "Oxal_ApplLib.h"
#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_MessageRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The product's globals form, as far as these tests need it: users, roles and
// tax offices looked up as the product does.
class TTestGlobF : public TOxalGlobF
{
public:
    // The fields and the unique index are defined before open, as the lookups and appended rows of
    // the tests need the finished layout.
    TTestGlobF()
    {
        UserT->addField(QStringLiteral("USR_ID"), TOxalFieldType::Integer);
        UserT->addField(QStringLiteral("USR_NAME"), TOxalFieldType::WideString, 32);
        for (const char *name : {"USR_ROLE", "USR_GROUP", "USR_LGACC"})
            UserT->addField(QString::fromLatin1(name), TOxalFieldType::Integer);
        for (const char *name : {"USR_AM", "USR_LNAME", "USR_FNAME"})
            UserT->addField(QString::fromLatin1(name), TOxalFieldType::WideString, 40);
        UserT->addField(QStringLiteral("USR_SEX"), TOxalFieldType::SmallInt);
        UserT->addIndex(QStringLiteral("USR_ID_IDX"), QStringLiteral("USR_ID"), TOxalIndexOption::Unique);
        UserT->open();
        RolesT->addField(QStringLiteral("ROLE_ID"), TOxalFieldType::Integer);
        RolesT->addField(QStringLiteral("ROLE_NAME"), TOxalFieldType::WideString, 32);
        RolesT->open();
    }

    QString Get_UserName_ByID_Method(int id) override
    {
        TVarArr_Type &v = Appl_Info->Var_Arr;
        // A lookup of several fields gives a list in the order named here. Without a match there
        // is no list, and toList makes it an empty one. The order of the names decides the slots,
        // so a change here moves the values callers read.
        const QVariantList row = UserT->lookup(QStringLiteral("USR_ID"), {id},
            QStringLiteral("USR_NAME;USR_ROLE;USR_GROUP;USR_LGACC;USR_AM;USR_LNAME;USR_FNAME;USR_SEX")).toList();
        if (row.isEmpty()) {
            v[0] = -1;
            v[1] = QStringLiteral("???");
            // The numeric slots get 0 and the text slots an empty string, so nothing of the
            // previous user remains and callers can read the usual types.
            v[2] = v[3] = v[4] = v[8] = 0;
            v[5] = v[6] = v[7] = QString();
            return QStringLiteral("???");
        }
        v[0] = id;
        // Slot 0 is taken by the id, so the fields are shifted by one: USR_LNAME, at index 5 of
        // the row, goes to slot 6.
        for (int i = 0; i < row.size(); ++i)
            v[std::size_t(i) + 1] = row[i];
        return row[0].toString();
    }

    QString Get_RoleName_ByID_Method(int id) override
    {
        // With a single field the lookup gives the plain value rather than a list, and an invalid
        // one if the id is unknown. Only slots 0 and 1 are written here; the others keep what an
        // earlier lookup left.
        const QVariant name = RolesT->lookup(QStringLiteral("ROLE_ID"), {id}, QStringLiteral("ROLE_NAME"));
        Appl_Info->Var_Arr[0] = name.isValid() ? id : -1;
        Appl_Info->Var_Arr[1] = name.isValid() ? name.toString() : QStringLiteral("???");
        return Appl_Info->Var_Arr[1].toString();
    }

    // Answers with an echo of its input so that a test can see what was passed on: "YP_NOTES" with
    // 5 becomes "YP_NOTES5". The unnamed output arguments are left as the caller set them.
    bool Get_FieldDescr_Method(const QString &key, QString &Descr, QString &, int &, int &, int &, int &, bool &,
                               int par1, int par2) override
    {
        lastPar2 = par2;
        Descr = key + QString::number(par1);
        return true;
    }

    QString Get_TaxOffice_ByID_Method(int) override { return QStringLiteral("???"); }

    // Starts at -1, so a 0 found later proves that the method was called with it.
    int lastPar2 = -1;
};

// Adds one row of right levels for sel_id. A failed QVERIFY in a helper like this marks the test
// as failed but leaves only the helper; the calling test goes on.
void addRights(TOxalDataSet &perm, int selId, int query, int insert, int update, int del)
{
    perm.append();
    perm.fieldByName(QStringLiteral("sel_id")).setInteger(selId);
    perm.fieldByName(QStringLiteral("use_i_query")).setInteger(query);
    perm.fieldByName(QStringLiteral("use_i_insert")).setInteger(insert);
    perm.fieldByName(QStringLiteral("use_i_update")).setInteger(update);
    perm.fieldByName(QStringLiteral("use_i_delete")).setInteger(del);
    QVERIFY(perm.post());
}

// The attribute and the code are the same for all tests: 3, and "K" followed by the id.
// categoryDescription counts on both when it reads the exchange area.
void addCategory(TOxalDataSet &categories, int id, int categ, const QString &code, const QString &descr)
{
    categories.append();
    categories.fieldByName(QStringLiteral("VC_ID")).setInteger(id);
    categories.fieldByName(QStringLiteral("VC_CATEG")).setInteger(categ);
    categories.fieldByName(QStringLiteral("VC_TREECODE")).setString(code);
    categories.fieldByName(QStringLiteral("VC_DESCR")).setString(descr);
    categories.fieldByName(QStringLiteral("VC_ATTR")).setInteger(3);
    categories.fieldByName(QStringLiteral("VC_CODE")).setString(QStringLiteral("K") + QString::number(id));
    QVERIFY(categories.post());
}

// The folder must exist already. The content reaches the disk when file goes out of scope, so it
// is there once the call returns.
void writeFile(const QString &path, const QByteArray &content = QByteArray())
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestGlobals : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void missingRightsRowAllowsNothing();
    void rightsNeedExactlyOne();
    void noGlobalsFormAllowsNothing();
    void userLookupFillsTheExchangeArea();
    void missingUserLooksUpAsUnknown();
    void departmentsAnswerFromTheirTable();
    void recordSetTypeAndFieldDescriptionForward();
    void fieldDescriptionHintAndMissingForm();
    void categoryDescription();
    void categoryPaths();
    void fieldDescriptionUpkeep();
    void templateLists();
    void designedTablesAreReady();
    void numbersInWordsAsDocumentsWriteThem();

private:
    // Declared before m_form, so that the form is destroyed first even if cleanup has not run.
    std::unique_ptr<TOxal_ApplInfo> m_info;
    std::unique_ptr<TTestGlobF> m_form;
};

// FilesInfo is made by hand, as Init_Info is not called here and templateLists writes its paths
// into it. Appl_Info is set before the form is built, for the form's methods reach the exchange
// area through it.
void TestGlobals::init()
{
    m_info = std::make_unique<TOxal_ApplInfo>();
    m_info->FilesInfo = std::make_unique<TFiles_Info>();
    Appl_Info = m_info.get();
    m_form = std::make_unique<TTestGlobF>();
    Appl_Info->Appl_GlobalsForm = m_form.get();
}

void TestGlobals::cleanup()
{
    // The form goes while Appl_Info still points to a living object, and the pointer is cleared
    // before that object is deleted, so it is not left dangling between tests.
    m_form.reset();
    Appl_Info = nullptr;
    m_info.reset();
}

void TestGlobals::missingRightsRowAllowsNothing()
{
    // A row with full rights for another id shows that the refusals below come from the missing
    // row and not from an empty table.
    addRights(*m_form->PermT, 1, 1, 1, 1, 1);
    QVERIFY(!Perm_QueryAllowed(2));
    QVERIFY(!Perm_Allowed(2));
    QVERIFY(!Perm_InsertAllowed(2));
    QVERIFY(!Perm_UpdateAllowed(2));
    // A missing row reads as -1 here but as 0 from Perm_GetRightLevels below, so only this call
    // tells it apart from a row with level 0.
    QCOMPARE(Perm_QueryLevel(2), -1);
    // These start as true, and the levels below as 5, to prove that all four are written even when
    // no row is found.
    bool q = true, i = true, u = true, d = true;
    Perm_GetRights(2, q, i, u, d);
    QVERIFY(!q && !i && !u && !d);
    int lq = 5, li = 5, lu = 5, ld = 5;
    Perm_GetRightLevels(2, lq, li, lu, ld);
    QCOMPARE(QList<int>({lq, li, lu, ld}), QList<int>({0, 0, 0, 0}));
}

void TestGlobals::rightsNeedExactlyOne()
{
    // A level of 10 is not a yes: the query right is refused because only 1 allows it, while
    // Perm_QueryLevel still reports the 10.
    addRights(*m_form->PermT, 100005, 10, 0, 1, 2);
    addRights(*m_form->PermT, 7, 1, 0, 1, 2);
    QVERIFY(!Perm_QueryAllowed(100005));
    QVERIFY(!Perm_Allowed(100005));
    QCOMPARE(Perm_QueryLevel(100005), 10);
    QVERIFY(Perm_UpdateAllowed(100005));
    bool q = false, i = true, u = false, d = true;
    // The stored levels are 1, 0, 1 and 2. As yes or no the 2 for deleting becomes false;
    // Perm_GetRightLevels hands it on unchanged.
    Perm_GetRights(7, q, i, u, d);
    QCOMPARE(QList<bool>({q, i, u, d}), QList<bool>({true, false, true, false}));
    int lq = 0, li = 0, lu = 0, ld = 0;
    Perm_GetRightLevels(7, lq, li, lu, ld);
    QCOMPARE(QList<int>({lq, li, lu, ld}), QList<int>({1, 0, 1, 2}));
    QVERIFY(Perm_Allowed(7));
}

void TestGlobals::noGlobalsFormAllowsNothing()
{
    // Only the pointer is cleared. m_form still owns the form, cleanup deletes it as usual, and
    // the next init sets the pointer again.
    Appl_Info->Appl_GlobalsForm = nullptr;
    QVERIFY(!Perm_QueryAllowed(1));
    QCOMPARE(Perm_QueryLevel(1), -1);
    QCOMPARE(Get_UserName(1), QStringLiteral("???"));
}

void TestGlobals::userLookupFillsTheExchangeArea()
{
    TOxalDataSet &users = *m_form->UserT;
    // Fields not set here stay empty. The row is looked up only after post has stored it.
    users.append();
    users.fieldByName(QStringLiteral("USR_ID")).setInteger(4);
    users.fieldByName(QStringLiteral("USR_NAME")).setString(QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    users.fieldByName(QStringLiteral("USR_ROLE")).setInteger(2);
    users.fieldByName(QStringLiteral("USR_LNAME")).setString(QStringLiteral("Παπαδόπουλος"));
    users.fieldByName(QStringLiteral("USR_SEX")).setInteger(1);
    users.post();
    QCOMPARE(Get_UserName(4), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    QCOMPARE(Appl_Info->Var_Arr[0].toInt(), 4);
    QCOMPARE(Appl_Info->Var_Arr[2].toInt(), 2);
    QCOMPARE(Appl_Info->Var_Arr[6].toString(), QStringLiteral("Παπαδόπουλος"));
    QCOMPARE(Appl_Info->Var_Arr[8].toInt(), 1);
}

void TestGlobals::missingUserLooksUpAsUnknown()
{
    QCOMPARE(Get_UserName(99), QStringLiteral("???"));
    QCOMPARE(Appl_Info->Var_Arr[0].toInt(), -1);
    QCOMPARE(Appl_Info->Var_Arr[1].toString(), QStringLiteral("???"));
    // The roles table has no rows in this test, so any id is unknown.
    QCOMPARE(Get_RoleName_ByID(3), QStringLiteral("???"));
    QCOMPARE(Appl_Info->Var_Arr[0].toInt(), -1);
}

void TestGlobals::departmentsAnswerFromTheirTable()
{
    // Unlike UserT, this table needs no fields or open from TTestGlobF, and the lookup is not
    // overridden either: both the layout and the answer come from TOxalGlobF.
    TOxalDataSet &depts = *m_form->DeptsT;
    depts.append();
    depts.fieldByName(QStringLiteral("DEPT_ID")).setInteger(2);
    depts.fieldByName(QStringLiteral("DEPT_NAME")).setString(QStringLiteral("Τμήμα Εισπράξεων"));
    depts.post();
    QCOMPARE(Get_DeptName_ByID(2), QStringLiteral("Τμήμα Εισπράξεων"));
    QCOMPARE(Appl_Info->Var_Arr[0].toInt(), 2);
    QCOMPARE(Get_DeptName_ByID(3), QStringLiteral("???"));
    QCOMPARE(Appl_Info->Var_Arr[0].toInt(), -1);
}

void TestGlobals::recordSetTypeAndFieldDescriptionForward()
{
    // TTestGlobF leaves this lookup alone, so the answer is that of TOxalGlobF, the id as text.
    QCOMPARE(Get_RecSetType_ByID(7), QStringLiteral("7"));
    QString descr, sdescr;
    int itype = 0, iattr = 0, ilevel = 0, udefid = 0;
    bool active = false;
    // The last argument is par1. par2 is left to its default, which arrives in the form as 0 and
    // replaces the -1 in lastPar2.
    QVERIFY(Get_FieldDescr(QStringLiteral("YP_NOTES"), descr, sdescr, itype, iattr, ilevel, udefid, active, 5));
    QCOMPARE(descr, QStringLiteral("YP_NOTES5"));
    QCOMPARE(m_form->lastPar2, 0);
}

// The lookup empties the grids' header hint before the form answers; with
// no form a field reads as undescribed text of level 100.
void TestGlobals::fieldDescriptionHintAndMissingForm()
{
    QString descr, sdescr;
    // The values differ from those expected without a form, so the checks show that they are
    // really written: iattr goes from 5 to 0, udefid from 9 to 0 and active from true to false.
    int itype = 0, iattr = 5, ilevel = 0, udefid = 9;
    bool active = true;
    // A hint left over from an earlier field. TTestGlobF never touches it, so it can only be
    // emptied by Get_FieldDescr itself.
    Oxal_cxFieldHint = QStringLiteral("παλιά");
    QVERIFY(Get_FieldDescr(QStringLiteral("YP_NOTES"), descr, sdescr, itype, iattr, ilevel, udefid, active, 0));
    QVERIFY(Oxal_cxFieldHint.isEmpty());
    Appl_Info->Appl_GlobalsForm = nullptr;
    QVERIFY(!Get_FieldDescr(QStringLiteral("YP_NOTES"), descr, sdescr, itype, iattr, ilevel, udefid, active, 0));
    QCOMPARE(descr, QStringLiteral("YP_NOTES"));
    QCOMPARE(sdescr, QStringLiteral("YP_NOTES"));
    QCOMPARE((QList<int>{itype, iattr, ilevel, udefid}), (QList<int>{1, 0, 100, 0}));
    QVERIFY(!active);
}

void TestGlobals::categoryDescription()
{
    addCategory(*m_form->VCategT, 10, 905, QStringLiteral("001000000000000000"), QStringLiteral("Ρίζα"));
    QCOMPARE(Oxal_Get_VC_Descr(10), QStringLiteral("Ρίζα"));
    const TVarArr_Type &v = Appl_Info->Var_Arr;
    QCOMPARE(v[0].toInt(), 10);
    QCOMPARE(v[3].toString(), QStringLiteral("001000000000000000"));
    // The attribute and, in slot 8, the list number are compared as text although their fields are
    // integers. After a miss, slot 8 reads as 0.
    QCOMPARE(v[5], QVariant(QStringLiteral("3")));
    QCOMPARE(v[7].toString(), QStringLiteral("K10"));
    QCOMPARE(v[8], QVariant(QStringLiteral("905")));
    QCOMPARE(Oxal_Get_VC_Descr(11), QStringLiteral("???"));
    QCOMPARE(v[0].toInt(), -1);
    QCOMPARE(v[1].toString(), QStringLiteral("???"));
    QCOMPARE(v[3].toString(), QString());
    QCOMPARE(v[8].toInt(), 0);
    QString code = QStringLiteral("unchanged"), descr;
    Oxal_Get_VC_TreeCodeDescr(11, code, descr);
    QCOMPARE(code, QStringLiteral("unchanged"));
    QCOMPARE(descr, QStringLiteral("???"));
}

void TestGlobals::categoryPaths()
{
    // In these 18-character codes the digits at positions 3, 7 and 11 tell the levels apart, and
    // zeros fill the rest: 001000100010000000 lies below 001000100000000000, which lies below
    // 001000000000000000.
    TOxalDataSet &c = *m_form->VCategT;
    addCategory(c, 1, 905, QStringLiteral("001000000000000000"), QStringLiteral("Α"));
    addCategory(c, 2, 905, QStringLiteral("001000100000000000"), QStringLiteral("Β"));
    addCategory(c, 3, 905, QStringLiteral("001000100010000000"), QStringLiteral("Γ"));
    // A level-3 category whose level-1 ancestor is missing.
    addCategory(c, 4, 906, QStringLiteral("002000100000000000"), QStringLiteral("Μέση"));
    addCategory(c, 5, 906, QStringLiteral("002000100010000000"), QStringLiteral("Κάτω"));
    addCategory(c, 6, 906, QStringLiteral("0010001000100000001"), QStringLiteral("Μακρύς"));
    addCategory(c, 7, 905, QStringLiteral("001000200000000000"), QStringLiteral("Άλλη λίστα"));
    QCOMPARE(Oxal_Get_VC_FullDescr(3), QStringLiteral("Α \\ Β \\ Γ"));
    QCOMPARE(Oxal_Get_VC_FullDescr(1), QStringLiteral("Α"));
    QCOMPARE(Oxal_Get_VC_FullDescr(5), QStringLiteral("??? \\ Μέση \\ Κάτω"));
    QCOMPARE(Oxal_Get_VC_FullDescr(99), QStringLiteral("???"));
    QCOMPARE(Oxal_Get_VC_PathDescr(906, 6, QStringLiteral("|")), QString()); // 19 characters
    // Ancestors are looked up in the list given, not in the category's own.
    QCOMPARE(Oxal_Get_VC_PathDescr(906, 3, QStringLiteral("|")), QStringLiteral("???|???|Γ"));
    // The product's 12-character codes: levels end at 2, 5 and 8.
    addCategory(c, 21, 7, QStringLiteral("010000000000"), QStringLiteral("Αστικό"));
    addCategory(c, 22, 7, QStringLiteral("010010000000"), QStringLiteral("Μισθώσεις"));
    addCategory(c, 23, 7, QStringLiteral("010010020000"), QStringLiteral("Επαγγελματικές"));
    addCategory(c, 24, 7, QStringLiteral("020000000000"), QStringLiteral("Ποινικό"));
    // Cutting 010010020000 after 2, 5 and 8 characters and filling up with zeros gives
    // 010000000000, 010010000000 and the code itself, which are categories 21, 22 and 23. Category
    // 24 has only its first level and so no separator.
    QCOMPARE(Oxal_Get_VC_FullDescr(23), QStringLiteral("Αστικό \\ Μισθώσεις \\ Επαγγελματικές"));
    QCOMPARE(Oxal_Get_VC_FullDescr(22), QStringLiteral("Αστικό \\ Μισθώσεις"));
    QCOMPARE(Oxal_Get_VC_FullDescr(24), QStringLiteral("Ποινικό"));
}

void TestGlobals::fieldDescriptionUpkeep()
{
    // The layout of this table is defined by the test, and the table opened, before the first
    // record is added.
    TOxalDataSet &fields = *m_form->FieldsM;
    for (const char *name : {"FID_NAME", "FID_TABLE", "FID_DESCR", "FID_EDESCR"})
        fields.addField(QString::fromLatin1(name), TOxalFieldType::WideString, 80);
    for (const char *name : {"FID_ID", "FID_LEVEL", "FID_LTYPE", "FID_ATTR"})
        fields.addField(QString::fromLatin1(name), TOxalFieldType::Integer);
    fields.open();
    m_form->AddEdit_One_MFieldRec(QStringLiteral("YP_NOTES"), QStringLiteral("T_YPOTH"), QStringLiteral("Σημειώσεις"),
                                  10, 1, 0, 2);
    m_form->AddEdit_One_MFieldRec(QStringLiteral("YP_NOTES"), QStringLiteral("T_OTHER"), QStringLiteral("Άλλο"), 11, 1, 0, 2);
    // Name and table together form the key, so this call finds the first row instead of adding a
    // third. The texts and the type are replaced, but the id stays 10 and the 99 is ignored.
    m_form->AddEdit_One_MFieldRec(QStringLiteral("YP_NOTES"), QStringLiteral("T_YPOTH"), QStringLiteral("Νέα"),
                                  QStringLiteral("Notes"), 99, 4, 5, 6);
    QCOMPARE(fields.recordCount(), 2);
    QVERIFY(fields.locate(QStringLiteral("FID_TABLE"), QStringLiteral("T_YPOTH")));
    QCOMPARE(fields.fieldByName(QStringLiteral("FID_ID")).asInteger(), 10); // kept
    QCOMPARE(fields.fieldByName(QStringLiteral("FID_DESCR")).asString(), QStringLiteral("Νέα"));
    QCOMPARE(fields.fieldByName(QStringLiteral("FID_EDESCR")).asString(), QStringLiteral("Notes"));
    QCOMPARE(fields.fieldByName(QStringLiteral("FID_LTYPE")).asInteger(), 4);
    // With no table the first row of the name is taken, whatever its table.
    m_form->AddEdit_One_MFieldRec(QStringLiteral("YP_NOTES"), QString(), QStringLiteral("Χωρίς πίνακα"), 12, 1, 0, 2);
    QCOMPARE(fields.recordCount(), 2);
    fields.first();
    QCOMPARE(fields.fieldByName(QStringLiteral("FID_DESCR")).asString(), QStringLiteral("Χωρίς πίνακα"));
    QCOMPARE(fields.fieldByName(QStringLiteral("FID_ID")).asInteger(), 10);
    // The first call removes the row of T_OTHER. The second finds no such name and must change
    // nothing, so one of the two rows is left.
    m_form->Delete_One_MFieldRec(QStringLiteral("YP_NOTES"), QStringLiteral("T_OTHER"));
    m_form->Delete_One_MFieldRec(QStringLiteral("NOTHING"), QString());
    QCOMPARE(fields.recordCount(), 1);
}

void TestGlobals::templateLists()
{
    QTemporaryDir root;
    const QString rtf = root.filePath(QStringLiteral("rtf/"));
    const QString xls = root.filePath(QStringLiteral("xls/"));
    QVERIFY(QDir().mkpath(rtf + QStringLiteral("ApplDefined")));
    QVERIFY(QDir().mkpath(rtf + QStringLiteral("UserDefined/office")));
    // xls/UserDefined is not created, and the load must still pass without a message.
    QVERIFY(QDir().mkpath(xls + QStringLiteral("ApplDefined")));
    // The base name has 45 characters and TE_BNAME takes 40, so this file is later looked for as
    // 40 capital X.
    const QString longName = QString(45, u'x') + QStringLiteral(".rtf");
    writeFile(rtf + QStringLiteral("ApplDefined/Contract.rtf"));
    // Only the last suffix is cut off: the base name is "A.B", not "A".
    writeFile(rtf + QStringLiteral("ApplDefined/A.B.rtf"));
    writeFile(rtf + QStringLiteral("ApplDefined/") + longName);
    // Neither this file nor the folder made on the next line may be listed, although the folder's
    // name ends in .rtf.
    writeFile(rtf + QStringLiteral("ApplDefined/notes.txt"));
    QVERIFY(QDir().mkpath(rtf + QStringLiteral("ApplDefined/folder.rtf")));
    // The keys are base names in capitals. Contract.rtf finds its description here; files without
    // an entry get the standard text checked below.
    writeFile(rtf + QStringLiteral("ApplDefined/ApplTempl.ini"),
              QStringLiteral("[Templates]\nCONTRACT=Σύμβαση\n").toUtf8());
    writeFile(rtf + QStringLiteral("UserDefined/office/Mine.rtf"));
    writeFile(xls + QStringLiteral("ApplDefined/Sheet.xlsx"));

    TFiles_Info &files = *Appl_Info->FilesInfo;
    files.RtfTempl_Path = rtf;
    files.XLSTempl_Path = xls;
    files.Templ_UserSubFolder = QStringLiteral("office/");
    files.NeedsTemplRTFFolders = true;
    files.NeedsTemplXLSFolders = true;
    TOxalMessageRecorder recorder;
    m_form->Load_Templ_IntoMem();
    QCOMPARE(recorder.count(), 0);

    TOxalDataSet &t = *m_form->TemplT;
    // Three files from ApplDefined and one from the user's subfolder. TE_KIND tells them apart,
    // with 0 for the first group and 1 for the second.
    QCOMPARE(t.recordCount(), 4);
    QVERIFY(t.locate(QStringLiteral("TE_BNAME"), QStringLiteral("CONTRACT")));
    QCOMPARE(t.fieldByName(QStringLiteral("TE_DESCR")).asString(), QStringLiteral("Σύμβαση"));
    QCOMPARE(t.fieldByName(QStringLiteral("TE_KIND")).asInteger(), 0);
    QCOMPARE(t.fieldByName(QStringLiteral("TE_FNAME")).asString(), rtf + QStringLiteral("ApplDefined/Contract.rtf"));
    QVERIFY(t.locate(QStringLiteral("TE_BNAME"), QStringLiteral("A.B")));
    QVERIFY(t.locate(QStringLiteral("TE_BNAME"), QString(40, u'X')));
    QCOMPARE(t.fieldByName(QStringLiteral("TE_DESCR")).asString(), QStringLiteral("Χωρίς Περιγραφή"));
    QVERIFY(t.locate(QStringLiteral("TE_BNAME"), QStringLiteral("MINE")));
    QCOMPARE(t.fieldByName(QStringLiteral("TE_KIND")).asInteger(), 1);
    QCOMPARE(m_form->ExTemplT->recordCount(), 1);

    // A reload rebuilds the lists rather than adding to them.
    m_form->Load_Templ_IntoMem();
    QCOMPARE(t.recordCount(), 4);
    files.NeedsTemplXLSFolders = false;
    // With the file gone, a rebuilt list would be empty; the row that remains proves that the list
    // was not touched.
    QFile::remove(xls + QStringLiteral("ApplDefined/Sheet.xlsx"));
    m_form->Load_Templ_IntoMem();
    QCOMPARE(m_form->ExTemplT->recordCount(), 1); // not asked for: left alone
}

void TestGlobals::designedTablesAreReady()
{
    // These tables are checked straight after construction, with no load or lookup before. UsrLekT
    // is the exception that stays closed, so code that uses it has to open it first.
    QVERIFY(m_form->DbIniT->isActive());
    QCOMPARE(m_form->DbIniT->indexName(), QStringLiteral("LOGIC_IDX"));
    QCOMPARE(m_form->DbIniT->fieldByName(QStringLiteral("INI_VALUE")).size(), 300);
    QCOMPARE(m_form->TemplT->indexName(), QStringLiteral("NAME_IDX"));
    QVERIFY(m_form->VCategT->indexNames().contains(QStringLiteral("CatTreeKod")));
    QVERIFY(!m_form->UsrLekT->isActive());
    // The table is a child object whose object name equals the member's name, so it can be found
    // by that name as well.
    QCOMPARE(m_form->findChild<TOxalDataSet *>(QStringLiteral("PermT")), m_form->PermT);
}

// A document's amount in words: "of one thousand ... and forty-seven".
void TestGlobals::numbersInWordsAsDocumentsWriteThem()
{
    // Both converters must give the same wording: the whole part 1135 first, then the two decimals
    // as 47.
    for (TOxalNumVerbal *verbal : {&m_form->EuroVerbal, &m_form->NumVerb}) {
        verbal->setValueNumber(1135.47);
        QCOMPARE(verbal->valueString(), QStringLiteral("χιλίων εκατόν τριάντα πέντε και σαράντα επτά"));
    }
}

// Runs with a plain QCoreApplication. A QWidget can't be created under it, so the globals form has
// to remain a class without a window.
QTEST_GUILESS_MAIN(TestGlobals)
#include "tst_Globals.moc"
