// The search of TGetPersF: the statement, the reading of the hits with
// their columns and kind colours, the cases of the current person, the
// choice handed back, the card and the record set of the hits.
#include "Vell_GetPersF.h"
#include "Vell_PersonCards.h"
#include "Vell_PersonKindLook.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WaitCursor.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Width for the SY_IS_SOURCE and SY_IS_TARGET columns, which setUpResultColumns also stops the
// user from resizing.
constexpr int GetPersIconColumnWidth = 26;
const QString GetPersNotDefined = u"Μη Ορισθείς"_s;
const QString GetPersNoneFound = u"Δεν βρέθηκε καμμία Εγγραφή!"_s;

// The colour of a person kind in the any-kind searches: handlers red, a
// kind without a colour of its own black.
QColor getPersKindColour(int kind)
{
    // Tested before the lookup, so 512 is red whatever Vell_PersonKindColor holds for it.
    if (kind == 512)
        return QColor(255, 0, 0);
    const QColor colour = Vell_PersonKindColor(kind);
    return colour.isValid() ? colour : QColor(0, 0, 0);
}

// Cases of one person, newest yp_id first and at most 1000, with the name of the party on the
// other side. For "anti", "anti", 1 the join becomes "t_synall anti on yp_anti=anti.sy_id", the
// name column anti_Name and the filter cry_kind=1. The person's ID stays a parameter, which
// loadCases fills for each record.
QString getPersCaseList(const QString &other, const QString &alias, int kind)
{
    return u"select first 1000 yp_%1, %2.sy_lname||' '||%2.Sy_fname %2_Name, yp_id, cry_main, cry_kinddescr, "
           "yp_thema, yp_status, yp_begdate,yp_enddate \nfrom t_crossyp \njoin t_ypothes on yp_id=cry_yp\n"
           "join t_synall %2 on yp_%1=%2.sy_id\nwhere cry_person=? and cry_kind=%3\norder by yp_id desc"_s
        .arg(other, alias)
        .arg(kind);
}

} // namespace

QString TGetCustF::CaseListSQL() const
{
    return getPersCaseList(u"anti"_s, u"anti"_s, 1);
}

QString TGetAntiF::CaseListSQL() const
{
    return getPersCaseList(u"cust"_s, u"cust"_s, 2);
}

// Gathers the window's state into one request and keeps the answer in LastSearch. LastStatement,
// prepare_data and GridBClick all work from that stored answer, so text typed after a search
// changes none of them until the next search.
void TGetPersF::Set_SQL()
{
    TVell_PersonSearchAsk ask;
    ask.WhatKind = WhatKind;
    ask.SearchBy = SearchBy();
    ask.UserFieldBase = Base_UsrDefFld;
    ask.Typed = ASKLEKT->text();
    ask.UseSpecialAA = UseSpecialAA;
    ask.Access = Vell_CurrentPersonAccess();
    LastSearch = Vell_PersonSearchSQL(ask);
    Synall_restrict = LastSearch.Synall_restrict;
}

QString TGetPersF::LastStatement() const
{
    return Searched ? LastSearch.Statement() : QString();
}

// Both queries are closed before the new statement is built, so a failed search leaves no old hits
// or cases open. The scroll handler comes off first, because closing and reopening VQ may move its
// record and would then start loadCases.
bool TGetPersF::prepare_data()
{
    TOxalWaitCursor wait;
    CaseQ->close();
    VQ->afterScroll = nullptr;
    VQ->close();
    Set_SQL();
    if (!LastSearch.ConvertError.isEmpty()) {
        // LastSearch already holds the parts that failed to convert; the cleared flag keeps
        // LastStatement and GridBClick from using them.
        Searched = false;
        OxalMessageDlg(LastSearch.ConvertError, mkStop, {u"&ΟΚ"_s}, 1);
        return false;
    }
    // Set before the query opens, so LastStatement still gives the statement when the server
    // refuses it.
    Searched = true;
    const QString statement = LastSearch.Statement();
    if (Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(statement);
    VQ->setSQL(statement);
    try {
        VQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {u"&ΟΚ"_s}, 1);
        return false;
    }
    View1->setDataSet(VQ);
    // A count equal to the limit cannot tell a cut list from one that just fills it, so the
    // message says only that more records probably exist.
    if (VQ->recordCount() == PersonSearchRowLimit)
        OxalMessageDlg(u"Εμφανίστηκαν οι πρώτες %1 εγγραφές<br>(Το μέγιστο Όριο επιστρεφομένων εγγραφών κατά την "
                       "Αναζήτηση Συναλλασσομένων)!<br>Πιθανότατα υπάρχουν και άλλες…"_s.arg(PersonSearchRowLimit),
                       mkInformation, {u"&ΟΚ"_s}, 1);
    // The columns are made from the fields of the opened query, so this waits for the first search
    // that succeeds.
    if (JustCreated)
        setUpResultColumns();
    // The handler is attached only after the opening, so the first record's cases need the direct
    // call.
    if (CasePanel->isVisible()) {
        VQ->afterScroll = [this](TOxalDataSet &) { loadCases(); };
        loadCases();
    }
    View1->table()->setFocus();
    return true;
}

void TGetPersF::getPersBClick()
{
    if (prepare_data() && VQ->recordCount() == 1)
        View1DblClick();
}

// The columns once per window: the query's fields but the unwanted ones,
// the product's captions, the kind's name in its column.
void TGetPersF::setUpResultColumns()
{
    // Fields in NoWantedFld get no column, which is why each lookup by field name below tests for
    // null.
    Create_cxView_Fields(View1, &NoWantedFld, {}, true);
    const std::pair<const char16_t *, const char16_t *> captions[] = {
        {u"SY_IS_SOURCE", u"Παραπέμπει σε άλλον"},   {u"SY_IS_TARGET", u"Αποδέκτης άλλων"},
        {u"SY_ADDR1", u"Δ/νση Οικίας (Έδρα)"},        {u"SY_ADDR2", u"Δ/νση Εργασίας (Επαφής)"},
        {u"SY_TEL1", u"Τηλ. Οικίας (Έδρας)"},          {u"SY_TEL2", u"Τηλ. Εργασίας (Επαφής)"},
        {u"SY_ZIP1", u"ΤΚ Οικίας (Έδρας)"},            {u"SY_ZIP2", u"ΤΚ Εργασίας (Επαφής)"},
        {u"SY_KIND", u"Είδος"}};
    for (const auto &[field, caption] : captions)
        if (TOxalGridColumn *column = View1->columnByFieldName(QString::fromUtf16(field)))
            column->caption = QString::fromUtf16(caption);
    for (const char16_t *icon : {u"SY_IS_SOURCE", u"SY_IS_TARGET"})
        if (TOxalGridColumn *column = View1->columnByFieldName(QString::fromUtf16(icon))) {
            column->width = GetPersIconColumnWidth;
            column->userSizing = false;
        }
    if (TOxalGridColumn *kind = View1->columnByFieldName(u"SY_KIND"_s))
        kind->onGetDisplayText = [this](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
            Get_SynallKind_Descr(value, text);
        };
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->editing = false;
    Set_UseSpecialAA();
    colourByKind();
    View1->columnsChanged();
    // The layout is restored after the columns and their defaults exist. Index 0 stands for the
    // hits' view; setUpCaseColumns uses 1 for the cases' view.
    Custom_ReStore_AView(0);
    JustCreated = false;
}

void TGetPersF::Get_SynallKind_Descr(const QVariant &Value, QString &AText) const
{
    AText = Vell_Get_SynallKindDescr(Value.toInt(), 1);
}

// Kind and grouping only help when the hits can be of different kinds, so a picker of a single
// kind shows neither. The serial number column depends on UseSpecialAA instead.
void TGetPersF::Set_UseSpecialAA()
{
    const bool anyKind = WhatKind == PersonSearchAllKinds || WhatKind == PersonSearchAnyKind;
    View1->setGroupByBoxVisible(anyKind);
    if (TOxalGridColumn *kind = View1->columnByFieldName(u"SY_KIND"_s))
        kind->visible = anyKind;
    if (TOxalGridColumn *serial = View1->columnByFieldName(u"SY_SERIALID"_s))
        serial->hidden = UseSpecialAA;
}

// Only the searches that reach every kind tell the kinds apart by colour.
void TGetPersF::colourByKind()
{
    // The bits add up to 1275 and all of them must be present. WhatKind 1 gives 1 & 1275 = 1 and
    // leaves the grid uncoloured, while 1275 + 512 = 1787 still passes.
    constexpr int everyKind = 1 | 2 | 8 | 16 | 32 | 64 | 128 | 1024;
    if ((WhatKind & everyKind) != everyKind)
        return;
    const int kindColumn = View1->indexOfColumn(View1->columnByFieldName(u"SY_KIND"_s));
    if (kindColumn < 0)
        return;
    // Each column gets the same handler, so the whole row takes the colour of its kind. The
    // handler reads the kind by column index, which stays valid only while no column is added or
    // removed before SY_KIND.
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->onCustomDrawCell = [this, kindColumn](const TOxalGridColumn &, TOxalGridCellDraw &draw) {
            if (draw.row < 0)
                return false;
            const int kind = View1->value(draw.row, kindColumn).toInt();
            const QColor colour = getPersKindColour(kind);
            if (kind == 512)
                draw.font.setBold(true);
            // A selected row is filled with its kind's colour only while this window is active;
            // otherwise it turns grey and the kind shows in the text.
            const bool active = isActiveWindow();
            if (draw.selected && active) {
                draw.background = colour;
                draw.textColor = Qt::white;
            } else if (draw.selected) {
                draw.background = QColor(226, 226, 226);
                draw.textColor = colour;
            } else {
                draw.textColor = colour;
            }
            return false;
        };
}

bool TGetPersF::CasePanelShown() const
{
    return CasePanel->isVisible();
}

void TGetPersF::CasesBClick()
{
    const bool show = !CasePanel->isVisible();
    // The height is read while the panel is still laid out, so that the next showing can give it
    // back.
    if (!show)
        m_casePanelHeight = CasePanel->height();
    CasePanel->setVisible(show);
    if (!show) {
        // With the panel hidden, moving through the hits must not run a case query for each
        // record.
        VQ->afterScroll = nullptr;
        CaseQ->close();
        return;
    }
    // A splitter 600 high with a panel of 180 is divided into 420 and 180. If it is only 150 high,
    // qMax keeps the upper part at 1 instead of -30.
    Splitter->setSizes({qMax(1, Splitter->height() - m_casePanelHeight), m_casePanelHeight});
    VQ->afterScroll = [this](TOxalDataSet &) { loadCases(); };
    loadCases();
}

// Runs for each move of the current hit while the panel is shown. Closing first means that one
// person's cases never stay beside another person. Without hits, or in a window whose CaseListSQL
// is empty, it ends there.
void TGetPersF::loadCases()
{
    CaseQ->close();
    if (!VQ->isActive() || VQ->isEmpty() || CaseListSQL().isEmpty())
        return;
    TOxalWaitCursor wait;
    CaseQ->setSQL(CaseListSQL());
    CaseQ->setParams({VQ->fieldByName(u"SY_ID"_s).asInteger()});
    try {
        CaseQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {u"&ΟΚ"_s}, 1);
        return;
    }
    View2->setDataSet(CaseQ);
    if (!m_caseColumnsMade)
        setUpCaseColumns();
}

void TGetPersF::setUpCaseColumns()
{
    m_caseColumnsMade = true;
    Create_cxView_Fields(View2, nullptr, {}, true);
    for (int i = 0; i < View2->columnCount(); ++i)
        View2->column(i)->editing = false;
    Custom_ReStore_AView(1);
}

// The visible select button decides whether the window works as a picker or as a plain search. A
// single hit from getPersBClick takes this same path.
void TGetPersF::View1DblClick()
{
    if (SelectB->isVisible())
        WhenSelectPerson();
    else
        kartBClick();
}

// The position in the list is the exchange slot, so the order of the values is a contract with the
// receiving window. The slots are filled before CallBack, which is where the receiver can read
// them, and the window closes last. Without a receiver it just closes.
void TGetPersF::handBack(const QVariantList &values)
{
    if (!Appl_Info)
        return;
    for (qsizetype slot = 0; slot < values.size(); ++slot)
        Appl_Info->Var_Arr[std::size_t(slot)] = values.at(slot);
    if (CallBackWind)
        CallBackWind->CallBack(this, internWindKind, nullptr);
    CloseWindow();
}

void TGetPersF::WhenSelectPerson()
{
    if (!VQ->isActive() || VQ->isEmpty())
        return;
    const auto value = [this](const QString &field) { return VQ->fieldByName(field).value(); };
    handBack({value(u"SY_ID"_s), value(u"SY_NAME"_s), value(u"SY_KIND"_s), value(u"SY_LGACC"_s), value(u"SY_ISFP"_s),
              value(u"SY_SERIALID"_s), value(u"SY_DEBITWAY"_s)});
}

// "Not set" as a choice: ID 0 and neutral values in the same seven slots as WhenSelectPerson, so
// both lists must change together. It needs no hits.
void TGetPersF::MOBClick()
{
    handBack({0, GetPersNotDefined, 0, 0, u"+"_s, 0, 0});
}

// Opens the card of the current hit; the picker stays open unless HowCloseLB stands at
// CloseOnChoice.
void TGetPersF::kartBClick()
{
    if (!VQ->isActive() || VQ->isEmpty())
        return;
    Vell_OpenPersonCard(VQ->fieldByName(u"SY_ID"_s).asInteger());
    if (HowCloseLB->currentIndex() == CloseOnChoice)
        CloseWindow();
}

// The set holds the hits of the last search, made of its very lines.
void TGetPersF::GridBClick()
{
    if (!Searched || WhatSetKind == 0)
        return;
    auto *dm = Oxal_ApplDataModule();
    if (!dm)
        return;
    SetFind_SQL = LastSearch.SetStatement().split(u'\n');
    // RecSet_make fills in both numbers. Zero members counts as nothing found, and no list is
    // opened.
    int setID = 0;
    int members = 0;
    try {
        TOxalWaitCursor wait;
        dm->RecSet_make(WhatSetKind, 0, u"-"_s, SetFind_SQL.join(u'\n'), setID, members);
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {u"&ΟΚ"_s}, 1);
        return;
    }
    if (members <= 0) {
        OxalMessageDlgNoEsc(GetPersNoneFound, mkInformation, {u"&ΟΚ"_s});
        return;
    }
    const QString caption = GridB->toolTip();
    // Kinds 1 and 2 have list windows of their own; the remaining kinds share one, which therefore
    // also needs WhatKind.
    if (WhatKind == 1)
        Vell_Routes().Records.Vell_ShowCustListOfSet.Run(caption, setID);
    else if (WhatKind == 2)
        Vell_Routes().Records.Vell_ShowAntiListOfSet.Run(caption, setID);
    else
        Vell_Routes().Records.Vell_ShowLspListOfSet.Run(caption, setID, WhatKind);
}
