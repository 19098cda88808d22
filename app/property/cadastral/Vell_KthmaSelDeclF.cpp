/*
 * Builds the declaration search window from one table of criteria and turns the ticked ones into
 * SQL. The table drives everything: the controls, their stored settings and the conditions, with
 * object names as the link between a table row and its controls. Init_Criteria must run before the
 * first search, since it sets the branch category and the join column. A search or a payment print
 * then calls Prepare_SQL, which refills m_query from the controls, before it opens the next
 * window. Branch and user choices come back later through CallBack, and closing the window stores
 * the criteria.
 */
#include "Vell_KthmaSelDeclF.h"

#include "Vell_KthmaDeclLists.h"
#include "Vell_KthmaSettings.h"

#include <OxalStrHlder.h>
#include <Oxal_BitBtn.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Edit.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_MainFormF.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_SqlDateCondition.h>
#include <Oxal_SqlQuote.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_CatVarF.h>
#include <Vell_GetUserF.h>
#include <Vell_Lookups.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The kind selects both the control in buildInput and the SQL in condition. A new kind needs a
// case in both switches: buildInput names the control it made, and without a case there would be
// none.
enum class TKthmaCriterionKind { Branch, Range, Text, TitleText, TitleRange, Flag, Paid, Updated, User };

// The column is read according to the kind: the title kinds add _1, _2 and _3 to it, while the
// branch row leaves it empty because its condition tests the joined BBB table.
struct TKthmaCriterion
{
    const char16_t *check;   // the tick box, and its setting's key
    const char16_t *caption;
    const char16_t *input;   // the input control
    const char16_t *key;     // the input's setting
    TKthmaCriterionKind kind;
    const char16_t *column;
    const char16_t *items;   // of a choice, "|" between them: the first "-", the second "+"
    // False leaves the tick out of the settings, while the input's own value is still stored.
    bool checkStored;
};

using C = TKthmaCriterionKind;

// In the order their conditions follow.
constexpr TKthmaCriterion KthmaCriteria[] = {
    {u"BranchOn", u"Κατάστημα: ", u"BranchB", u"BRANCH", C::Branch, u"", u"", true},
    {u"RECDATEON", u"Ημερ.Παραλαβής:", u"receiveDate", u"ReceiveDate", C::Range, u"KDE_RECEIVE_DATE", u"", true},
    {u"PlhrexOn", u"Υπεύθ. (Πληρεξ.) Γραφείου:", u"PlhrexEd", u"PLHREX", C::Text, u"KDE_A_45", u"", true},
    {u"IntRemOn", u"Εσωτ.Παρατηρήσεις:", u"IntRemEd", u"INTREM", C::Text, u"KDE2_PARAT", u"", true},
    {u"Rem172On", u"Παρατηρήσεις Δήλωσης (172):", u"Rem172Ed", u"REM172", C::Text, u"KDE2_D_172", u"", true},
    {u"OdosOn", u"Οδός (62):", u"OdosEd", u"OdosEd", C::Text, u"KDE_B_62", u"", true},
    {u"NoOn", u"No:", u"NoEd", u"NoEd", C::Text, u"KDE_B_63", u"", true},
    {u"ZipOn", u"ΤΚ (64):", u"ZipEd", u"ZipEd", C::Text, u"KDE_B_64", u"", true},
    {u"AreaOn", u"Περιοχή (65):", u"AreaEd", u"AreaEd", C::Text, u"KDE_B_65", u"", true},
    {u"KDE2_151_On", u"Αριθμός Τίτλου:", u"KDE2_151_ED", u"KDE2_151_ED", C::TitleText, u"KDE2_C_151", u"", true},
    {u"KDE2_153_On", u"Εκδίδουσα Αρχή:", u"KDE2_153_ED", u"KDE2_153_ED", C::TitleText, u"KDE2_C_153", u"", true},
    {u"KDE2_152_On", u"Ημερ.Τίτλου:", u"KDE2_152_ED", u"TitleDate", C::TitleRange, u"KDE2_C_152", u"", true},
    {u"PISTOPON", u"Πιστοποιητικά:", u"PISTOPCB", u"PistopVal", C::Flag, u"KDE_EKKR_PISTOP", u"Εκκρεμούν|Δεν Εκκρεμούν",
     true},
    {u"PERILON", u"Περίληψη: ", u"PERILCB", u"PerilVal", C::Flag, u"KDE_EKKR_PERIL", u"Εκκρεμεί|Δέν Εκρεμεί", true},
    {u"ReadyOn", u"Έτοιμη:", u"ReadyCB", u"ReadyVal", C::Flag, u"KDE_ISREADY", u"Οχι|Ναί", true},
    {u"PayOn", u"Τυπωμένο Ἐντυπο Πληρωμής:", u"PayCB", u"PayVal", C::Paid, u"KDE_ENTYPO_DATE", u"Οχι|Ναί", false},
    {u"PayDateOn", u"Χρ.Διάστημα:", u"PayDate", u"PayDate", C::Range, u"KDE_ENTYPO_DATE", u"", false},
    {u"FinalOn", u"Οριστικοποιημένη:", u"FinalCB", u"FinalVal", C::Flag, u"KDE_IS_FINAL_ISSUED", u"Οχι|Ναί", true},
    {u"FinalDateOn", u"Χρ.Διάστημα:", u"FinalDate", u"FinalDate", C::Range, u"KDE_ISSUE_DATE", u"", true},
    {u"LastWhenUpdOn", u"Τελευτ.Τροποποίηση:", u"DateUpd", u"WhenUpd", C::Updated, u"KDE_WHEN_UPD", u"", true},
    {u"LastUserOn", u"Χειρ.Τελ.Τροπ/σης:", u"UserUpdB", u"UserUpd", C::User, u"KDE_USER_UPD", u"", true},
    {u"InsUserOn", u"Χειρ. Εισαγωγής:", u"UserInsB", u"UserIns", C::User, u"KDE_USER_INS", u"", true},
};

const QString KthmaSearchSection = u"KTHMA_SELECT_DECL"_s;

// Reads up to the terminating zero, so it suits the table's literals but not an unterminated
// buffer.
QString kthmaText(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QPushButton *kthmaSearchButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// The parts are joined by line breaks alone, so the commas between columns must already stand
// inside the column strings.
QString TKthmaDeclQuery::listSql() const
{
    return (QStringList{u"select"_s} + columns + QStringList{u"from T_KTHMA_DECL"_s} + joins + where).join(u'\n');
}

// Keeps the same joins as listSql although it selects one column, because the conditions may name
// columns of the joined tables, such as BBB.VC_KOD.
QString TKthmaDeclQuery::idSql() const
{
    return (QStringList{u"select KDE_ID from T_KTHMA_DECL"_s} + joins + where).join(u'\n');
}

QString Vell_KthmaLikePattern(const QString &typed)
{
    QString pattern = Oxal_LikePatternUpper(typed.trimmed());
    // A pattern that already ends in "%" stays as it is; otherwise one is added, so ABC becomes
    // ABC% and matches any text that starts with ABC.
    if (!pattern.endsWith(u'%'))
        pattern += u'%';
    return pattern;
}

QString Vell_KthmaBranchCondition(const QString &treeCodePrefix)
{
    // An empty prefix would give like '%', which matches every branch that has a code; the false
    // condition makes the search find nothing instead. A prefix of A1 gives BBB.VC_KOD like 'A1%'.
    if (treeCodePrefix.isEmpty())
        return u"(1=0)"_s;
    return u"BBB.VC_KOD like '%1%'"_s.arg(Oxal_SqlDoubleQuotes(treeCodePrefix));
}

TKthmaSelDeclF::TKthmaSelDeclF(QWidget *parent) : TVell_FormF(parent)
{
    IniSection = KthmaSearchSection;
    auto *criteria = new QWidget(this);
    criteria->setObjectName(u"CriteriaBox"_s);
    m_grid = new QGridLayout(criteria);
    m_grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(criteria, 1);
    // The grid must exist by now, since buildCriteria fills it, and the window's vertical layout
    // must be installed, since buildButtons adds its row to it.
    buildCriteria();
    buildButtons();
    resize(640, 680);
}

TKthmaSelDeclF::~TKthmaSelDeclF() = default;

void TKthmaSelDeclF::buildCriteria()
{
    QWidget *box = m_grid->parentWidget();
    // The index is both the table row and the grid row, so the table's order is also the order on
    // screen.
    for (int row = 0; row < int(std::size(KthmaCriteria)); ++row) {
        auto *check = new TOxalHTMLCheckBox(box);
        check->setObjectName(kthmaText(KthmaCriteria[row].check));
        check->SetCaption(kthmaText(KthmaCriteria[row].caption));
        m_grid->addWidget(check, row, 0);
        m_grid->addWidget(buildInput(row), row, 1);
    }
    // Found by the object names that the table gives, so renaming one of these inputs there means
    // renaming it here and in the settings of CallBack's button.
    BranchB = Input<TOxalBitBtn>(u"BranchB"_s);
    UserUpdB = Input<TOxalBitBtn>(u"UserUpdB"_s);
    UserInsB = Input<TOxalBitBtn>(u"UserInsB"_s);
}

QWidget *TKthmaSelDeclF::buildInput(int row)
{
    const TKthmaCriterion &criterion = KthmaCriteria[row];
    QWidget *box = m_grid->parentWidget();
    const QString name = kthmaText(criterion.input);
    QWidget *input = nullptr;
    switch (criterion.kind) {
    case C::Branch:
    case C::User: {
        auto *button = new TOxalBitBtn(box);
        // BranchB is still unset when this is connected; the comparison runs at the click, after
        // buildCriteria has filled the member. The caption without its colon becomes the title of
        // the selection window.
        connect(button, &QPushButton::clicked, this, [this, button, caption = kthmaText(criterion.caption)] {
            if (button == BranchB) {
                Vell_SelectVarCateg(QString(caption).remove(u':').trimmed(), m_branchCateg, this);
                return;
            }
            // Both user buttons get the same answer code, so the one that asked is remembered for
            // CallBack.
            m_askingUser = button;
            Vell_SelectUser(QString(caption).remove(u':').trimmed(), this);
        });
        input = button;
        break;
    }
    case C::Range:
    case C::TitleRange:
    case C::Updated: {
        auto *range = new TOxalDateFromTo(box);
        // Twenty-two criteria share the window's height: the narrow panel
        // keeps each range's edits whole.
        range->SetPanelOrientation(TOxalDateFromTo::oHorizNarrow);
        // The column that SQLScript writes its condition for; condition() changes it for a while
        // for the title dates.
        range->SQLField = kthmaText(criterion.column);
        range->SetPopupMenu(Oxal_MainPeriodMenu());
        input = range;
        break;
    }
    case C::Flag:
    case C::Paid: {
        auto *choice = new TOxalComboBox(box);
        // The position in the list carries the meaning: condition() tests for index 1, so
        // "Οχι|Ναί" must keep the negative answer first.
        choice->addItems(kthmaText(criterion.items).split(u'|'));
        input = choice;
        break;
    }
    case C::Text:
    case C::TitleText:
        input = new TOxalEdit(box);
        break;
    }
    // Input, storedControls and the members set in buildCriteria all find the control by this
    // name.
    input->setObjectName(name);
    return input;
}

void TKthmaSelDeclF::buildButtons()
{
    auto *row = new QHBoxLayout;
    auto *search = kthmaSearchButton(this, u"SearchB"_s, u"Αναζήτηση"_s);
    auto *clear = kthmaSearchButton(this, u"ClearAllB"_s, u"Εκκαθάριση Όλων των Επιλογών"_s);
    auto *pay = kthmaSearchButton(this, u"PayPrintB"_s, u"Εκτύπωση Εντύπων Πληρωμής"_s);
    auto *exit = kthmaSearchButton(this, u"ExitB"_s, u"Έξοδος"_s);
    search->setDefault(true);
    connect(search, &QPushButton::clicked, this, [this] { DoSearchLExecute(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearAllLExecute(); });
    connect(pay, &QPushButton::clicked, this, [this] { PayPrintLExecute(); });
    connect(exit, &QPushButton::clicked, this, [this] { CloseWindow(); });
    row->addWidget(clear);
    row->addWidget(pay);
    row->addStretch(1);
    row->addWidget(search);
    row->addWidget(exit);
    // The cast holds because the constructor installed a QVBoxLayout before calling this method.
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    if (Appl_Info)
        Set_CtrlsImages({search, clear, pay, exit}, Appl_Info->Appl_BigImageList);
}

TOxalHTMLCheckBox *TKthmaSelDeclF::Check(const QString &name) const
{
    return findChild<TOxalHTMLCheckBox *>(name);
}

// Every input with its setting, and the tick boxes that are kept.
QList<QWidget *> TKthmaSelDeclF::storedControls(QStringList &keys) const
{
    // The two lists run in parallel: the key at a position belongs to the control at the same
    // position. The 22 inputs and the 20 stored tick boxes give 42 pairs, so a control and its key
    // must be added together.
    QList<QWidget *> controls;
    for (const TKthmaCriterion &criterion : KthmaCriteria) {
        controls << findChild<QWidget *>(kthmaText(criterion.input));
        keys << kthmaText(criterion.key);
        if (criterion.checkStored) {
            controls << Check(kthmaText(criterion.check));
            keys << kthmaText(criterion.check);
        }
    }
    return controls;
}

void TKthmaSelDeclF::Init_Criteria()
{
    ReadSize_FromIni();
    // The category is needed before any branch can be chosen: it goes to the branch selection,
    // marks its answer in CallBack and leads to the column that Prepare_SQL joins on.
    m_branchCateg = Vell_KthmaBranchCateg();
    m_branchColumn = Vell_KthmaCaseColumn(m_branchCateg);
    QStringList keys;
    const QList<QWidget *> controls = storedControls(keys);
    IniReadMultiVal(controls, keys, {}, false);
    // The buttons keep only an ID in IntValue, so their captions are set from it once the settings
    // have been read.
    Vell_BtnShowVarCateg(BranchB, BranchB->IntValue, false);
    for (TOxalBitBtn *user : {UserUpdB, UserInsB})
        Vell_BtnShowUser(user, user->IntValue, false);
}

// Uses the same pairs as Init_Criteria, so each value is read back under the key it was written
// with.
void TKthmaSelDeclF::storeCriteria()
{
    QStringList keys;
    const QList<QWidget *> controls = storedControls(keys);
    IniWriteMultiVal(controls, keys, false);
}

// Gives the SQL of one table row from the present state of its input. It does not look at the tick
// box; Prepare_SQL does that.
QString TKthmaSelDeclF::condition(int row) const
{
    const TKthmaCriterion &criterion = KthmaCriteria[row];
    const QString name = kthmaText(criterion.input);
    const QString column = kthmaText(criterion.column);
    switch (criterion.kind) {
    case C::Branch:
        return Vell_KthmaBranchCondition(Get_VC_RootSQLTreeCodeByID(BranchB->IntValue));
    case C::Range:
        return Input<TOxalDateFromTo>(name)->SQLScript();
    case C::Text:
        // Both values go in with one arg call, so a "%1" inside the typed text is not taken for a
        // placeholder, as it could be with chained calls.
        return u"(%1 like '%2')"_s.arg(column, Vell_KthmaLikePattern(Input<TOxalEdit>(name)->text()));
    case C::TitleText: {
        const QString pattern = Vell_KthmaLikePattern(Input<TOxalEdit>(name)->text());
        // A declaration has three title lines, and a match in any one is enough. The outer
        // brackets keep the "or" parts together beside the other conditions.
        return u"( (%1_1 like '%2') or (%1_2 like '%2') or (%1_3 like '%2') )"_s.arg(column, pattern);
    }
    case C::TitleRange: {
        TOxalDateFromTo *range = Input<TOxalDateFromTo>(name);
        QStringList lines;
        // The same control is asked three times, with its column set to KDE2_C_152_1, then _2,
        // then _3. Lines that give no condition are left out, so no empty brackets reach the SQL.
        for (int line = 1; line <= 3; ++line) {
            range->SQLField = u"%1_%2"_s.arg(column).arg(line);
            const QString one = range->SQLScript().trimmed();
            if (!one.isEmpty())
                lines << u"(%1)"_s.arg(one);
        }
        // Puts the plain column name back, so the control ends as buildInput set it.
        range->SQLField = column;
        return lines.isEmpty() ? QString() : u"( %1 )"_s.arg(lines.join(u" or "_s));
    }
    case C::Flag:
        // Only index 1 gives "+"; the first entry, and also a box with nothing chosen (index -1),
        // gives "-". With "Ναί" chosen the ready criterion becomes (KDE_ISREADY ='+').
        return u"(%1 ='%2')"_s.arg(column, Input<TOxalComboBox>(name)->currentIndex() == 1 ? u"+"_s : u"-"_s);
    case C::Paid:
        // Whether the form was printed is read from the presence of its date, not from a "+" or
        // "-" flag.
        return Input<TOxalComboBox>(name)->currentIndex() == 1 ? u"(KDE_ENTYPO_DATE is not NULL)"_s
                                                               : u"(KDE_ENTYPO_DATE is NULL)"_s;
    case C::Updated: {
        const TOxalDateFromTo *range = Input<TOxalDateFromTo>(name);
        // Takes just the two dates from the control and has the condition written in the
        // date-time-by-day form, instead of using the control's own SQLScript.
        return SqlDateConditionIncl(diFirebird, column, sdkDateTimeByDay, range->DateFrom(), range->DateTo(), false);
    }
    case C::User:
        return u"%1 = %2"_s.arg(column).arg(Input<TOxalBitBtn>(name)->IntValue);
    }
    return {};
}

// Replaces all three parts of m_query, so nothing of an earlier search remains. T_KTHMA_DECL2 is
// an inner join: a declaration without its row there is not found. The left joins keep
// declarations that have no case, client or branch.
void TKthmaSelDeclF::Prepare_SQL()
{
    m_query.columns = {
        u"KDE_ID,  BBB.VC_PERIG, KDE_RECEIVE_DATE,KDE_EKKR_PISTOP,KDE_EKKR_PERIL,"_s,
        u"KDE_ISREADY, KDE_IS_FINAL_ISSUED, YP_ID, YP_ARC1,YP_ARC2, YP_ANTI, SY_LNAME||' '||SY_FNAME ANTI_NAME, "_s,
        u"KDE_ISSUE_DATE,KDE_B_62,KDE_B_63, KDE_B_64, KDE_B_65,KDE_DHMOS,KDE_NOMOS, KDE_A_31,KDE_A_32,"_s,
        u"KDE_USER_INS,KDE_USER_UPD,KDE_WHEN_INS,KDE_WHEN_UPD,KDE_ENTYPO_DATE,KDE_ENTYPO_VALUE,KDE_OTA_CODE, SY_TAYT, "
        "SY_IDENT_ISSUE, "_s,
        u"KDE2_C_150_1, KDE2_C_151_1, KDE2_C_152_1, KDE2_C_153_1, "_s,
        u"KDE2_C_150_2, KDE2_C_151_2, KDE2_C_152_2, KDE2_C_153_2, "_s,
        u"KDE2_C_150_3, KDE2_C_151_3, KDE2_C_152_3, KDE2_C_153_3"_s,
    };
    // The branch column is one of the case's five category columns by name.
    m_query.joins = {u"join t_kthma_decl2 on KDE_ID=KDE2_ID"_s, u"left join T_YPOTHES on KDE_CASE=YP_ID"_s,
                     u"left join T_SYNALL on YP_ANTI=SY_ID"_s,
                     u"left join T_VARCATEG BBB on %1=BBB.VC_ID"_s.arg(m_branchColumn)};
    // An unticked criterion adds nothing, whatever its input holds.
    QStringList lines;
    for (int row = 0; row < int(std::size(KthmaCriteria)); ++row)
        if (Check(kthmaText(KthmaCriteria[row].check))->Checked())
            lines << condition(row);
    TOxalStrHolder where;
    where.SetStrings(lines);
    where.MakeItWhereSQL();
    m_query.where = where.Strings();
}

void TKthmaSelDeclF::DoSearchLExecute()
{
    // The query is built first because the list is given only this window, whose Query() holds the
    // parts.
    Prepare_SQL();
    Vell_ShowKthmaAllDecl(this);
}

// The framework's clearing empties the inputs only: the tick boxes go too,
// and the buttons forget their choice with their caption, so that nothing
// cleared still takes part in a search.
void TKthmaSelDeclF::ClearAllLExecute()
{
    // Clears the window alone; the stored settings follow when FormClose writes them.
    Clear_CtrlsValues({m_grid->parentWidget()});
    for (TOxalHTMLCheckBox *check : m_grid->parentWidget()->findChildren<TOxalHTMLCheckBox *>())
        check->SetChecked(false);
    for (TOxalBitBtn *button : {BranchB, UserUpdB, UserInsB})
        button->IntValue = 0;
}

void TKthmaSelDeclF::PayPrintLExecute()
{
    Prepare_SQL();
    // Kept in a member because the payment window is passed this form and not the statement;
    // PaySql() gives it out.
    m_paySql = m_query.idSql();
    Vell_Routes().Property.Vell_ShowKthmaPayPrint.Run(u"Εκτύπωση Εντύπων Πληρωμής"_s, 2, -1, this);
}

void TKthmaSelDeclF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    if (!Appl_Info)
        return;
    // The selection windows hand the chosen ID back in slot 0 of the application's array.
    const int chosen = Appl_Info->Var_Arr[0].toInt();
    // A category answer is the base plus the category, so for category 7 it is 20007. An answer
    // for another category is passed over.
    if (What == CategoryAnswerBase + m_branchCateg) {
        BranchB->IntValue = chosen;
        Vell_BtnShowVarCateg(BranchB, chosen, false);
        // Choosing a branch also ticks its criterion; choosing a user below leaves the tick to the
        // person searching.
        Check(u"BranchOn"_s)->SetChecked(true);
    } else if (What == UserAnswer && m_askingUser) {
        m_askingUser->IntValue = chosen;
        Vell_BtnShowUser(m_askingUser, chosen, false);
    }
}

void TKthmaSelDeclF::FormClose(TOxalCloseAction &Action)
{
    // Size, position and criteria are stored before the base class handles the close, while the
    // controls still hold their values.
    WritePosSize_ToIni();
    storeCriteria();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowKthmaSelDecl()
{
    TOxalFormF *open = nullptr;
    // A search window already open keeps its present criteria, as the settings are not read again.
    if (ShowOpenWindow(TKthmaSelDeclF::WindowKind, 0, open))
        return;
    auto *search = TOxalFormF::CreateMDI<TKthmaSelDeclF>(TKthmaSelDeclF::WindowKind, 0, false, false);
    if (!search)
        return;
    search->SetBasCaption(u"Εύρεση Δηλώσεων Κτηματολογίου"_s);
    // Runs before show, so the window first appears with its stored size, criteria and button
    // captions.
    search->Init_Criteria();
    search->show();
}
