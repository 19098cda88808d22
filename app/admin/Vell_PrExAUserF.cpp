/*
 * Prints users either as a summary list or in detail, comparing what applies to a user with what
 * his role gives. Vell_ShowUserPrint checks the condition and hands it to Apply_Condition;
 * PrintBClick then fetches through Get_Data and runs the report. UserQ is the master: when it
 * moves, UserQAfterScroll sets CurrentUser and rebuilds the field, action-type and access data for
 * that user, while the filter narrows DetQ to his rows. The access memos are coloured through
 * m_report, which is set when the report is loaded and cleared after the run.
 */
#include "Vell_PrExAUserF.h"
#include "Vell_UsersRight.h"

#include "Vell_RightsModel.h"
#include "Vell_RoleEnTypesPage.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Report.h>
#include <Oxal_ReportTemplate.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_EnTypeRights.h>
#include <Vell_FieldRestrictions.h>
#include <Vell_Lookups.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The report number of the summary, as shown in the list; any other RepIKind is treated as
// detailed.
constexpr int summaryKind = 9111;
const QString nothingToPrint = u"Δεν βρέθηκαν εγγραφές για εκτύπωση!"_s;
// This condition and the next are compared as whole strings in ConditionAllowed, so callers must
// pass them character for character.
const QString activeUsersCondition = u"USR_ACT='+' and USR_ID>0"_s;
const QString allUsersCondition = u"USR_ID>0"_s;
// Column names without their prefix: USE_ gives the user's value and RSE_ the role's. The position
// is the column number that rightValue takes.
const std::array<const char *, 4> rightColumns = {"I_QUERY", "I_INSERT", "I_UPDATE", "I_DELETE"};
// Ini keys of the printed parts, in the order of TPart and of the items in PartsLB; a change of
// order must be made in all three.
const std::array<const char *, TVell_PrExAUserF::PartCount> partKeys = {"DetBasic", "DetRest", "DetDefined",
                                                                         "DetAccess"};
// Report objects that show the access texts, in the order of those texts: entry i is coloured by
// comparing RoleAccess[i] with UserAccess[i].
const std::array<const char *, Vell_AccessTextCount> accessMemos = {
    "BYDEPTMEMO", "BYUSERMEMO", "BYSTATUSMEMO", "ENERGMEMO", "CUSTACCESSMEMO", "ANTIACCESSMEMO", "CONTACTACCESSMEMO",
    "DISPAMOIBESMEMO"};

int printLevel()
{
    return Appl_Info ? Appl_Info->Appl_Level : 0;
}

// The user's value of one right: his own row's, else the role's.
QString effectiveRight(const char *column)
{
    // For I_QUERY this gives coalesce((select USE_I_QUERY ...),rse_i_query), so a missing user row
    // and a null value both fall back to the role. The text refers to UUU and RSE_SEL_ID, so it
    // fits only a query that has both in scope.
    const QString user = u"USE_"_s + QString::fromLatin1(column);
    return u"coalesce((select %1 from T_USER_SELECTIONS where USE_USER_ID=UUU.usr_id and USE_SEL_ID=RSE_SEL_ID),rse_%2)"_s
        .arg(user, QString::fromLatin1(column).toLower());
}

} // namespace

TVell_PrExAUserF::TVell_PrExAUserF(QWidget *parent)
    : TVell_PrExF(parent)
    , UserQ(new TOxalKbmClientQuery(this))
    , DetQ(new TOxalKbmClientQuery(this))
    , RestT(new TOxalDataSet(this))
    , StdRestT(new TOxalDataSet(this))
    , EnTypesM(Vell_NewEnTypeCompareTable(this))
    , ContactsCB(new TOxalCheckedComboBox(OptionsPanel))
{
    UserQ->setObjectName(u"UserSet"_s);
    DetQ->setObjectName(u"DetSet"_s);
    RestT->setObjectName(u"RestSet"_s);
    StdRestT->setObjectName(u"StdRestSet"_s);
    EnTypesM->setObjectName(u"EnTypesSet"_s);
    Vell_Define_StdFldRestrTable(*StdRestT);
    ContactsCB->setVisible(false);
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({UserQ, DetQ});
    DetQ->setFilter([this](const TOxalDataSet &row) { return rowPasses(row); });
    // Whoever moves UserQ, Get_Data or the running report, gets the dependent tables rebuilt for
    // the new user.
    UserQ->afterScroll = [this](TOxalDataSet &) { UserQAfterScroll(); };
    Hasreport = true;
    HasWReport = false;
    HasXReport = false;
    HasLabels = false;
    PrExSection = QStringView(Section).toString();
    Init_Form();
    RecSet_InitUse(false);
    auto *options = new QVBoxLayout(OptionsPanel);
    options->setContentsMargins(0, 0, 0, 0);
    // The options must exist before the stored settings are read further down, which set the check
    // boxes and the part items.
    options->addWidget(buildOptions());
    CBSort->clear();
    // The order is that of the order by clauses in UsersSql: index 0 sorts by id, 1 by user name,
    // 2 by role.
    CBSort->addItems({u"ID"_s, u"Όνομα"_s, u"Ρόλο"_s});
    // Read once for the life of the window; prepareStdFields uses it for each user. Without the
    // globals form the list stays empty.
    if (TVellGlobF *globals = Vell_GlobalsForm())
        DbReadStrings(*globals->DbIniT, u"STD_FLD_RESTRICT_LIST"_s, m_stdFieldList);
    IniRead_Defaultprinter();
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ini.ReadWinPosSize(PrExSection, u"Pos"_s, this);
    CBSort->setCurrentIndex(ini.ReadInteger(PrExSection, u"SortType"_s, 0));
    prevOn->setChecked(ini.ReadBool(PrExSection, u"prevOn"_s, true));
    OnlyDiffOn->setChecked(ini.ReadBool(PrExSection, u"OnlyDiffOn"_s, false));
    NewPageOn->setChecked(ini.ReadBool(PrExSection, u"NewPageOn"_s, true));
    // Parts with no stored setting start ticked, so a first print is complete.
    for (int part = 0; part < PartCount; ++part)
        PartsLB->item(part)->setCheckState(
            ini.ReadBool(PrExSection, QString::fromLatin1(partKeys[part]), true) ? Qt::Checked : Qt::Unchecked);
}

QWidget *TVell_PrExAUserF::buildOptions()
{
    auto *box = new QWidget(OptionsPanel);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    PartsLB = new QListWidget(box);
    PartsLB->setObjectName(u"PartsLB"_s);
    // The items stand in the order of TPart, because partChosen uses the part as the row number.
    for (const QString &part : {u"Βασικά Στοιχεία"_s, u"Λοιπά"_s, u"Οριζόμενα Πεδία"_s, u"Δικαιώματα"_s}) {
        auto *item = new QListWidgetItem(part, PartsLB);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    PartsLB->setMaximumHeight(80);
    // With this policy Qt builds the context menu from the widget's own actions, which is why both
    // are added to PartsLB below.
    PartsLB->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto tickAll = [this](Qt::CheckState state) {
        for (int row = 0; row < PartsLB->count(); ++row)
            PartsLB->item(row)->setCheckState(state);
    };
    auto *all = new QAction(u"Επιλογή  Όλων"_s, PartsLB);
    all->setObjectName(u"SelectAllL"_s);
    // Both letters are on the same key of a Greek keyboard, so the shortcut works in either
    // layout; the same goes for U and Θ below.
    all->setShortcuts({QKeySequence(u"Alt+S"_s), QKeySequence(u"Alt+Σ"_s)});
    // tickAll is captured by copy, since the local lambda is gone by the time the action is
    // triggered.
    connect(all, &QAction::triggered, this, [tickAll] { tickAll(Qt::Checked); });
    auto *none = new QAction(u"Απο-Επιλογή Όλων"_s, PartsLB);
    none->setObjectName(u"UnselectAllL"_s);
    none->setShortcuts({QKeySequence(u"Alt+U"_s), QKeySequence(u"Alt+Θ"_s)});
    connect(none, &QAction::triggered, this, [tickAll] { tickAll(Qt::Unchecked); });
    PartsLB->addActions({all, none});
    NewPageOn = new QCheckBox(u"Αλλαγή Σελίδος"_s, box);
    NewPageOn->setObjectName(u"NewPageOn"_s);
    OnlyDiffOn = new QCheckBox(u"Όσον αφορά τα δικαιώματα, Εκτύπωση μόνο των διαφοοποιήσεων από τον Ρόλο"_s, box);
    OnlyDiffOn->setObjectName(u"OnlyDiffOn"_s);
    layout->addWidget(PartsLB);
    layout->addWidget(NewPageOn);
    layout->addWidget(OnlyDiffOn);
    return box;
}

// The condition is put into the SQL as it stands, so just the two fixed texts and a single user id
// are accepted. The leading space is part of the pattern: " USR_ID=5" and " USR_ID=-12" pass,
// "USR_ID=5" without the space does not, nor does an id of eleven digits.
bool TVell_PrExAUserF::ConditionAllowed(const QString &condition)
{
    static const QRegularExpression oneUser(u"^ USR_ID=-?\\d{1,10}$"_s);
    return condition == activeUsersCondition || condition == allUsersCondition || oneUser.match(condition).hasMatch();
}

// The role's name and restriction texts are joined in, so that one row holds both sides of the
// comparison for a user. A user whose role does not exist gets no row.
QString TVell_PrExAUserF::UsersSql(const QString &condition, int sortType)
{
    static const std::array<const char *, 3> orders = {"order by USR_ID", "order by USR_UNAME", "order by USR_ROLE"};
    return u"select T_USERS.*, ROLE_NAME, ROLE_RESTRICTED, ROLE_DEFFLDS_RESTRICTED, ROLE_ENTYPES_RESTRICTED "
           "from T_USERS join T_ROLES on ROLE_ID=USR_ROLE where "_s
           + condition + u' ' + QString::fromLatin1(orders.at(std::clamp(sortType, 0, 2)));
}

// Makes one row for each user and right of his role, with the effective values as USE_ columns
// beside the role's RSE_ columns. The rows start from the role, so a user's own row for a
// selection that his role lacks does not appear.
QString TVell_PrExAUserF::RightsSql(const QString &condition, int level, bool onlyDifferences)
{
    QStringList lines{u"select "_s};
    for (const char *column : rightColumns)
        lines << effectiveRight(column) + u" USE_"_s + QString::fromLatin1(column) + u", "_s;
    // The condition names its columns without a table, so it is kept inside a subselect on
    // t_users; WHO_ID then ties the chosen users to UUU.
    lines << u"T_ROLE_SELECTIONS.rse_i_query, T_ROLE_SELECTIONS.rse_i_insert, "_s
          << u"T_ROLE_SELECTIONS.rse_i_update, T_ROLE_SELECTIONS.rse_i_delete,"_s
          << u"UUU.USR_ID,SEL_DESCR,SEL_EDESCR,SEL_KOD,SEL_LEVEL,RSE_SEL_ID,SEL_TYPE,SEL_ID "_s
          << u"from T_USERS UUU "_s << u"join t_roles on UUU.USR_ROLE=ROLE_ID "_s
          << u"join t_role_selections on RSE_ROLE_ID=ROLE_ID "_s << u"join T_SELECTIONS on SEL_ID=RSE_SEL_ID "_s
          << u"join   "_s << u"("_s << u"select USR_ID WHO_ID from t_users where "_s + condition
          << u") on WHO_ID=UUU.USR_ID "_s << u"where SEL_LEVEL<=%1 "_s.arg(level);
    // The coalesce expression is repeated because standard SQL does not let a where clause use a
    // select alias. A user without his own row takes the role's value, compares equal and drops
    // out; one differing right of the four is enough to keep the row.
    if (onlyDifferences) {
        QStringList differences;
        for (const char *column : rightColumns)
            differences << u"(%1<>RSE_%2)"_s.arg(effectiveRight(column), QString::fromLatin1(column));
        lines << u"and ("_s + differences.join(u" or "_s) + u")"_s;
    }
    // Keeps the rows of a user together and in the order of the selection codes.
    lines << u"order by UUU.usr_id,SEL_KOD"_s;
    return lines.join(u'\n');
}

void TVell_PrExAUserF::Apply_Condition(const QString &condition, const QString &caption)
{
    m_condition = condition;
    m_caption = caption;
    // " USR_ID=5" contains the text and means one user; both fixed conditions have "USR_ID>0" and
    // mean several. A single user gets neither the summary nor the sort choice.
    m_several = !condition.contains(u"USR_ID="_s);
    LB->clear();
    if (m_several)
        LB->addItem(u"[9111]  Συνοπτική Εκτύπωση Χειριστών"_s);
    LB->addItem(u"[9112]  Αναλυτική Εκτύπωση Χειριστή/ών"_s);
    SortPanel->setVisible(m_several);
    LB->setCurrentRow(0);
    // Called outright, so that the report kind and the visible options follow the rebuilt list
    // even if its row number stays 0.
    LBClick();
    SetBasCaption(caption);
}

bool TVell_PrExAUserF::isDetailed() const
{
    return RepIKind != summaryKind;
}

// The base handles the choice first and isDetailed is asked afterwards; the parts, page break and
// differences options apply just to the detailed report.
void TVell_PrExAUserF::LBClick()
{
    TVell_PrExF::LBClick();
    const bool detailed = isDetailed();
    PartsLB->setVisible(detailed);
    NewPageOn->setVisible(detailed);
    OnlyDiffOn->setVisible(detailed);
}

bool TVell_PrExAUserF::partChosen(TPart part) const
{
    return PartsLB->item(part)->checkState() == Qt::Checked;
}

// An empty DetKind lets rows of any kind pass. CurrentUser is needed because DetQ holds the rows
// of all chosen users at once.
bool TVell_PrExAUserF::rowPasses(const TOxalDataSet &row) const
{
    return (DetKind.isEmpty() || row.fieldByName(u"SEL_TYPE"_s).asString() == DetKind)
           && row.fieldByName(u"USR_ID"_s).asInteger() == CurrentUser
           && Vell_UserCategoryInUse(row.fieldByName(u"SEL_ID"_s).asInteger());
}

// Fetches the users and, for the detailed report, their rights in the same request. Returns false,
// after telling the user, when the request fails or no user matches.
bool TVell_PrExAUserF::Get_Data()
{
    const TOxalSqlCursor cursor;
    // Off before the new rows come in; the filter would still test against the last printed user
    // and kind.
    DetQ->setFiltered(false);
    UserQ->close();
    DetQ->close();
    UserQ->setSQL(UsersSql(m_condition, CBSort->currentIndex()));
    // In a summary this text is set but not opened, and the closed DetQ makes UserQAfterScroll
    // stop early.
    DetQ->setSQL(RightsSql(m_condition, printLevel(), OnlyDiffOn->isChecked()));
    try {
        if (isDetailed())
            Oxal_ApplDataModule()->GetMulti({UserQ, DetQ});
        else
            UserQ->OxalOpen();
    } catch (const std::exception &error) {
        OxalInfoMessage(QString::fromUtf8(error.what()));
        return false;
    }
    if (UserQ->isEmpty()) {
        OxalInfoMessage(nothingToPrint);
        return false;
    }
    // The report sets the kind as it goes; what the last print left would hide rows of other
    // kinds.
    DetKind.clear();
    if (isDetailed())
        DetQ->setFiltered(true);
    UserQ->first();
    // Prepares the first user whether or not first() has fired the scroll event, for instance when
    // UserQ already stood there.
    UserQAfterScroll();
    return true;
}

// Gives an empty text when there is no user row, so callers can split or compare the result
// without a check of their own.
QString TVell_PrExAUserF::userValue(const char *field) const
{
    return UserQ->isActive() && !UserQ->isEmpty() ? UserQ->fieldByName(QString::fromLatin1(field)).asString()
                                                  : QString();
}

void TVell_PrExAUserF::UserQAfterScroll()
{
    if (!UserQ->isActive() || UserQ->isEmpty())
        return;
    // Must come first: the row filter and rightValue both pick rows by CurrentUser, so the steps
    // below would otherwise work on the previous user's rights.
    CurrentUser = UserQ->fieldByName(u"USR_ID"_s).asInteger();
    if (!isDetailed() || !DetQ->isActive())
        return;
    prepareUserFields();
    prepareStdFields();
    prepareEnTypes();
    prepareAccess();
    // Comes after prepareAccess, whose two sets of texts it compares.
    paintAccessMemos();
}

// The role's values under UL_ROLEPERMIT and UL_PERMIT, then the user's own
// lines over UL_PERMIT.
void TVell_PrExAUserF::prepareUserFields()
{
    TVellGlobF *globals = Vell_GlobalsForm();
    // A private copy, taken once, so that the users' values are not written into the shared
    // RestricT.
    if (!RestT->isActive() && globals)
        RestT->copyFrom(*globals->RestricT);
    if (!RestT->isActive())
        return;
    // A differences filter left by the previous user would hide rows that have to be filled again
    // for this one.
    RestT->setFiltered(false);
    const QStringList role = userValue("ROLE_RESTRICTED").split(u'\n', Qt::SkipEmptyParts);
    Vell_UsrLektRestr_FromStrings(*RestT, u"UL_ROLEPERMIT"_s, role, true);
    Vell_UsrLektRestr_FromStrings(*RestT, u"UL_PERMIT"_s, role, true);
    Vell_UsrLektRestr_FromStrings(*RestT, u"UL_PERMIT"_s, userValue("USR_RESTRICTED").split(u'\n', Qt::SkipEmptyParts),
                                  false);
    if (OnlyDiffOn->isChecked()) {
        // A row stays at the first of show, edit and required where the user and the role differ,
        // so a field that the user merely takes from his role is left out.
        RestT->setFilter([](const TOxalDataSet &row) {
            for (const char *right : {"SHOW", "EDIT", "REQ"})
                if (row.fieldByName(u"UL_PERMIT_"_s + QString::fromLatin1(right)).asInteger()
                    != row.fieldByName(u"UL_ROLEPERMIT_"_s + QString::fromLatin1(right)).asInteger())
                    return true;
            return false;
        });
        RestT->setFiltered(true);
    }
    RestT->first();
}

// Fills two column groups from the same texts: FLD_ROLERESTR keeps the role's values for
// comparison, while FLD_RESTR starts from the same values and then takes the user's lines.
void TVell_PrExAUserF::prepareStdFields()
{
    StdRestT->setFiltered(false);
    const int role = UserQ->fieldByName(u"USR_ROLE"_s).asInteger();
    const int defaults = Vell_IsFullStdFldsRole(role) ? 3 : 1;
    const QStringList roleLines = userValue("ROLE_DEFFLDS_RESTRICTED").split(u'\n', Qt::SkipEmptyParts);
    Vell_StdFldRestr_FromStrings(*StdRestT, u"FLD_ROLERESTR"_s, m_stdFieldList, defaults, true, roleLines);
    Vell_StdFldRestr_FromStrings(*StdRestT, u"FLD_RESTR"_s, m_stdFieldList, defaults, true, roleLines);
    // The user's pass comes last and hands over -1 where the role's passes hand over the defaults
    // 3 or 1.
    Vell_StdFldRestr_FromStrings(*StdRestT, u"FLD_RESTR"_s, m_stdFieldList, -1, true,
                                 userValue("USR_DEFFLDS_RESTRICTED").split(u'\n', Qt::SkipEmptyParts));
    if (OnlyDiffOn->isChecked()) {
        // Compares show and edit only; these are the two rights that a standard field has here.
        StdRestT->setFilter([](const TOxalDataSet &row) {
            for (const char *right : {"SHOW", "EDIT"})
                if (row.fieldByName(u"FLD_RESTR_"_s + QString::fromLatin1(right)).asInteger()
                    != row.fieldByName(u"FLD_ROLERESTR_"_s + QString::fromLatin1(right)).asInteger())
                    return true;
            return false;
        });
        StdRestT->setFiltered(true);
    }
    StdRestT->first();
}

// The role's rows (DEFSTATUS 1), the user's over them, each with the texts
// of both; with only the differences asked, the user's rows whose texts
// differ from the role's.
void TVell_PrExAUserF::prepareEnTypes()
{
    EnTypesM->setFiltered(false);
    EnTypesM->emptyTable();
    Vell_Load_EnTypesRestr(*EnTypesM, userValue("ROLE_ENTYPES_RESTRICTED"), userValue("USR_ENTYPES_RESTRICTED"));
    // The filter below compares the texts and not the stored values, so they must be set before it
    // is turned on.
    Vell_SetEnTypeTexts(*EnTypesM);
    if (OnlyDiffOn->isChecked()) {
        EnTypesM->setFilter([](const TOxalDataSet &row) {
            // A row of the role itself is no difference. For the others INSFULL is compared with
            // ROLEINSFULL, and the update and delete texts likewise.
            if (row.fieldByName(u"DEFSTATUS"_s).asInteger() == 1)
                return false;
            for (const char *right : {"INS", "UPD", "DEL"})
                if (row.fieldByName(QString::fromLatin1(right) + u"FULL"_s).asString()
                    != row.fieldByName(u"ROLE"_s + QString::fromLatin1(right) + u"FULL"_s).asString())
                    return true;
            return false;
        });
        EnTypesM->setFiltered(true);
    }
    EnTypesM->first();
}

// Finds the current user's row for the selection; the prefix picks the side, so "USE_" with column
// 2 reads USE_I_UPDATE and "RSE_" the role's value of the same row. found is false when there is
// no such row, to tell that from a stored 0. The caller must have the filter off.
qint64 TVell_PrExAUserF::rightValue(int selection, const QString &prefix, int column, bool &found) const
{
    const int selField = DetQ->fieldIndex(u"RSE_SEL_ID"_s);
    const int userField = DetQ->fieldIndex(u"USR_ID"_s);
    const int valueField = DetQ->fieldIndex(prefix + QString::fromLatin1(rightColumns.at(column)));
    for (int row = 0; row < DetQ->recordCount(); ++row) {
        if (DetQ->valueAt(row, selField).toInt() == selection && DetQ->valueAt(row, userField).toInt() == CurrentUser) {
            found = true;
            return DetQ->valueAt(row, valueField).toLongLong();
        }
    }
    found = false;
    return 0;
}

void TVell_PrExAUserF::prepareAccess()
{
    // The lookups need rows of whatever kind the report is not showing at the moment. The filter
    // goes back on at the end, by then for the new CurrentUser.
    DetQ->setFiltered(false);
    const QString dash = u"-"_s;
    bool caseAccess = false;
    bool actionAccess = false;
    RoleAccess = Vell_MakeAccessTexts(
        [this, &caseAccess, &actionAccess](int selection, int column, bool &found) {
            const qint64 value = rightValue(selection, u"RSE_"_s, column, found);
            // The callback may be asked for a selection more than once, so a hit is kept and not
            // overwritten by a later miss. With only differences asked, a selection on which the
            // user equals his role was not fetched and counts as not found.
            caseAccess = caseAccess || (selection == 150001 && found);
            actionAccess = actionAccess || (selection == 150002 && found);
            return value;
        },
        *ContactsCB, &dash);
    DeptDataFound = caseAccess || actionAccess;
    // The same lookup on the USE_ columns, with the same dash and combo box, so the two sets can
    // be compared text by text.
    UserAccess = Vell_MakeAccessTexts(
        [this](int selection, int column, bool &found) { return rightValue(selection, u"USE_"_s, column, found); },
        *ContactsCB, &dash);
    DetQ->setFiltered(true);
}

// A user's access text that differs from his role's is painted yellow.
void TVell_PrExAUserF::paintAccessMemos()
{
    // Get_Data prepares the first user before the report is loaded, when there is nothing to
    // paint; Prepare_LoadedReport makes up for it.
    if (!m_report)
        return;
    for (int i = 0; i < Vell_AccessTextCount; ++i) {
        // An equal text gets the empty colour back, because the memo is reused and would keep the
        // yellow of the previous user. A memo missing from the template is skipped.
        if (TOxalReportObject *memo = m_report->FindObject(QString::fromLatin1(accessMemos[i])))
            memo->fillColor = RoleAccess[i] != UserAccess[i] ? QColor(Qt::yellow) : QColor();
    }
}

QString TVell_PrExAUserF::yesNo(const QString &caption, const char *field) const
{
    // Only "+" counts as yes; any other value, an empty one included, prints as no.
    return caption + (userValue(field) == u"+"_s ? u"<b>ΝΑΙ</b>"_s : u"<b>OXI</b>"_s);
}

// The common rights values go first, then the access texts, then the names of this report. The
// access texts returned are the user's; the role's serve just for the yellow marking.
QVariant TVell_PrExAUserF::FRepGetValue(const QString &name)
{
    const QVariant common = Vell_RightsPrintValue(*this, name, *DetQ, DetKind, TVell_CategoryTableName::ByTagAndNumber);
    if (!common.isNull())
        return common;
    for (int i = 0; i < Vell_AccessTextCount; ++i)
        if (name == QLatin1String(Vell_AccessVariables[i]))
            return UserAccess.at(i);
    if (name == u"ACTIVE_ON"_s)
        return yesNo(u"Ενεργός:  "_s, "USR_ACT");
    if (name == u"CONNECT_ON"_s)
        return yesNo(u"Συνδέεται:  "_s, "USR_CONNECT");
    if (name == u"LAWYER_ON"_s)
        return yesNo(u"Δικηγόρος:  "_s, "USR_LAWYER");
    if (name == u"DEPT_DESCR"_s)
        return Get_VC_FullDescr(userValue("USR_GROUP").toInt());
    if (name == u"LGACC_DESCR"_s)
        return Get_LGA_FullDescr(userValue("USR_LGACC").toInt());
    if (name == u"SEX_DESCR"_s)
        return Get_Sex_Descr(userValue("USR_SEX").toInt());
    // True when the current user has a case or action access row, the department access setting is
    // on and the rights part is ticked.
    if (name == u"IS_DEPTDATA_FOUND"_s)
        return DeptDataFound && Vell_ApplInfo && Vell_ApplInfo->Vell_DeptAccessSettings.CTL_ACCESS_DEPT == 1
               && partChosen(AccessPart);
    return {};
}

void TVell_PrExAUserF::Prepare_LoadedReport(TOxalReport &report)
{
    // Kept so that paintAccessMemos can reach the memos each time UserQ moves during the run.
    m_report = &report;
    report.SetName(report.Name() + u" ("_s + BasCaption().trimmed() + u")"_s);
    if (!isDetailed())
        return;
    if (TOxalReportBand *top = report.FindBand(u"USERTOPZONE"_s))
        top->startNewPage = NewPageOn->isChecked();
    const bool deptAccess = Vell_ApplInfo && Vell_ApplInfo->Vell_DeptAccessSettings.CTL_ACCESS_DEPT == 1;
    // Several zones share one tick: the LG, document and limits zones follow the second part.
    // DEPTZONE also needs the department access setting, so ticking the rights alone does not show
    // it.
    const std::array<std::pair<const char *, bool>, 10> zones = {
        std::pair{"UDATAZONE", partChosen(BasicPart)},      std::pair{"LGZONE", partChosen(OtherPart)},
        std::pair{"DOCZONE", partChosen(OtherPart)},        std::pair{"MAXRECSZONE", partChosen(OtherPart)},
        std::pair{"DEFINEZONE", partChosen(DefinedPart)},   std::pair{"TABLESZONE", partChosen(AccessPart)},
        std::pair{"SECONDARIESZONE", partChosen(AccessPart)}, std::pair{"FUNCTIONSZONE", partChosen(AccessPart)},
        std::pair{"RESTRICTZONE", partChosen(AccessPart)},  std::pair{"DEPTZONE", partChosen(AccessPart) && deptAccess}};
    // A template may leave zones out: only those it has are set.
    for (const auto &[zone, shown] : zones)
        if (TOxalReportObject *object = report.FindObject(QString::fromLatin1(zone)))
            object->visible = shown;
    // Paints for the user on whom UserQ already stands; later users are painted as the report
    // scrolls to them.
    paintAccessMemos();
}

bool TVell_PrExAUserF::PrintBClick()
{
    TVell_PrExF::PrintBClick();
    QList<TOxalDataSet *> dataSets;
    if (FR4_Array.isEmpty() || !Gather_ReportData(dataSets))
        return false;
    const bool printed = Run_Report(dataSets);
    // The pointer is valid just for this run; the next Get_Data moves UserQ and would otherwise
    // paint on the old report.
    m_report = nullptr;
    return printed;
}

bool TVell_PrExAUserF::Gather_ReportData(QList<TOxalDataSet *> &dataSets)
{
    if (!Get_Data())
        return false;
    // The list is filled on success alone, so a caller must not use it after false.
    dataSets = {UserQ, DetQ, RestT, StdRestT, EnTypesM};
    return true;
}

void TVell_PrExAUserF::FormClose(TOxalCloseAction &Action)
{
    {
        TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
        ini.WriteWinPosSize(PrExSection, u"Pos"_s, this);
        ini.WriteInteger(PrExSection, u"SortType"_s, CBSort->currentIndex());
        ini.WriteBool(PrExSection, u"prevOn"_s, prevOn->isChecked());
        ini.WriteBool(PrExSection, u"OnlyDiffOn"_s, OnlyDiffOn->isChecked());
        ini.WriteBool(PrExSection, u"NewPageOn"_s, NewPageOn->isChecked());
        // Written by the same keys and in the same order as the constructor reads them, so the
        // ticks come back at the next opening.
        for (int part = 0; part < PartCount; ++part)
            ini.WriteBool(PrExSection, QString::fromLatin1(partKeys[part]), partChosen(TPart(part)));
    }
    IniWrite_Defaultprinter();
    TVell_PrExF::FormClose(Action);
}

void Vell_ShowUserPrint(const QString &Condition, const QString &Caption)
{
    // Checked before a window is opened or changed: a condition outside the accepted forms, or a
    // user who may not open the users, ends here without a message.
    if (!TVell_PrExAUserF::ConditionAllowed(Condition) || !Vell_UsersOpenAllowed())
        return;
    TOxalFormF *open = nullptr;
    // Key 0 keeps one window for all conditions; Apply_Condition rebuilds its report list for the
    // new one.
    if (!ShowOpenWindow(TVell_PrExAUserF::WindowKind, 0, open))
        open = TOxalFormF::CreateMDI<TVell_PrExAUserF>(TVell_PrExAUserF::WindowKind, 0, true, false);
    if (auto *window = qobject_cast<TVell_PrExAUserF *>(open))
        window->Apply_Condition(Condition, Caption);
}
