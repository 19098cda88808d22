#include "Vell_CreateCustDebitsF.h"

#include "Vell_GetLgTypeF.h"
#include "Vell_PeriodMarker.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplImages.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_SqlQuote.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString Section = u"LG_CREATE_CUSTDEBITS"_s;
const QString WindowCaption = u"Δημιουργία Λογιστικών Χρεώσεων Πελατών"_s;
const QString NoAccountOrCustomer = u"Δεν έχετε συμπληρώσει Λογ/σμό Λογιστικής"_s;
const QString NoChargeTypes = u"Δεν έχετε ορίσει Ποιά Είδη Οικονομικών Κινήσεων<br>θα δημιουργήσουν Λογιστικές "
                              "Χρεώσεις (Επεκτάσεις/Παράμετροι Λογιστικής)"_s;
const QString NoCustomerText = u"Επιλογή Πελάτου..."_s;
constexpr int SerialNumberedKind = 512;
constexpr int NoCheckYears = 5;
constexpr int RemarkLength = 50;

QAction *windowAction(QWidget *parent, const QString &name, const QString &caption, const QKeySequence &key,
                      const QString &hint = {})
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    parent->addAction(action);
    return action;
}

// The caption of a radio button that a radio button would show as written:
// a press on it is a press on the button.
class TRadioCaption : public QLabel
{
public:
    TRadioCaption(const QString &caption, QRadioButton *button, QWidget *parent)
        : QLabel(caption, parent)
        , m_button(button)
    {
        setTextFormat(Qt::RichText);
        setBuddy(button);
    }

protected:
    void mousePressEvent(QMouseEvent *) override { m_button->click(); }

private:
    QRadioButton *m_button;
};

QRadioButton *htmlRadio(QGridLayout *grid, int row, const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QRadioButton(parent);
    button->setObjectName(name);
    auto *label = new TRadioCaption(caption, button, parent);
    grid->addWidget(button, row, 0);
    grid->addWidget(label, row, 1);
    return button;
}

TOxalBitBtn *pickerButton(const QString &name, QWidget *parent)
{
    auto *button = new TOxalBitBtn(parent);
    button->setObjectName(name);
    button->setMinimumWidth(360);
    Oxal_GiveMainImage(*button, OxalImages::Kind);
    return button;
}

} // namespace

TCreateCustDebitsF::TCreateCustDebitsF(TOxal_ClientKbm_DM &dm, QWidget *parent)
    : TVell_FormF(parent)
    , SelQ(new TOxalKbmClientQuery(this))
    , m_dm(dm)
{
    IniSection = Section;
    SelQ->setObjectName(u"SelQ"_s);
    m_dm.Assign_Queries({SelQ});
    buildActions();
    buildPages();
    SetBasCaption(WindowCaption);
    Update_Caption();
    SetClientSize(760, 560);
}

TCreateCustDebitsF::~TCreateCustDebitsF() = default;

void TCreateCustDebitsF::buildActions()
{
    SearchL = windowAction(this, u"SearchL"_s, u"Εύρεση Κινήσεων"_s, QKeySequence(Qt::Key_F9),
                           u"Εύρεση των Οικονομικών Κινήσεων"_s);
    CreateL = windowAction(this, u"CreateL"_s, u"Καταγραφή Αλλαγών"_s, QKeySequence(Qt::Key_F12),
                           u"Δημιουργία Χρεώσεων"_s);
    ExitL = windowAction(this, u"ExitL"_s, u"Έξοδος"_s, QKeySequence(Qt::Key_Escape));
    CreateL->setEnabled(false);
    ToolBar = new TOxalWrappingToolBar(this);
    ToolBar->setObjectName(u"ToolBar"_s);
    ToolBar->addActions({SearchL, CreateL, ExitL});
    connect(SearchL, &QAction::triggered, this, [this] { Search(); });
    connect(CreateL, &QAction::triggered, this, [this] { CreateCharges(); });
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
}

void TCreateCustDebitsF::buildPages()
{
    Pages = new QTabWidget(this);
    Pages->setObjectName(u"Pages"_s);
    Pages->addTab(buildParameters(), u"Παράμετροι"_s);
    Progress = new QProgressBar(this);
    Progress->setObjectName(u"Progress"_s);
    Progress->setValue(0);
    ResultMemo = new QPlainTextEdit(this);
    ResultMemo->setObjectName(u"ResultMemo"_s);
    ResultMemo->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(Pages);
    layout->addWidget(Progress);
    layout->addWidget(ResultMemo, 1);
}

QWidget *TCreateCustDebitsF::buildParameters()
{
    auto *page = new QWidget(this);
    auto *creation = new QGroupBox(u" Παράμετροι για την Δημιουργία"_s, page);
    RemarkEd = new QLineEdit(creation);
    RemarkEd->setObjectName(u"RemarkEd"_s);
    RemarkEd->setMaxLength(RemarkLength);
    ChargeDateEd = new TOxalDateEdit(creation);
    ChargeDateEd->setObjectName(u"ChargeDateEd"_s);
    auto *creationGrid = new QGridLayout(creation);
    creationGrid->addWidget(new QLabel(u"Παρατηρήσεις Πράξης:"_s, creation), 0, 0);
    creationGrid->addWidget(RemarkEd, 0, 1);
    creationGrid->addWidget(new QLabel(u"Ημερ.Νέων Χρεώσεων Λογιστικής:"_s, creation), 1, 0);
    creationGrid->addWidget(ChargeDateEd, 1, 1, Qt::AlignLeft);

    auto *criteria = new QGroupBox(
        u"Κριτήρια Επιλογής του ΠΟΙΕΣ Οικ.Κινήσεις Υποθέσεων θα δημιουργήσουν Χρεώσεις στην Λογιστική"_s, page);
    DateRange = new TOxalDateFromTo(criteria);
    DateRange->setObjectName(u"DateRange"_s);
    DateRange->SQLField = u"E.EN_DATE"_s;
    DateRange->SetPopupMenu(Oxal_MainPeriodMenu());
    auto *grid = new QGridLayout(criteria);
    grid->addWidget(new QLabel(u"Ημερομηνία της Ενέργειας:"_s, criteria), 0, 0, 1, 2);
    grid->addWidget(DateRange, 0, 2, Qt::AlignLeft);
    AccountRB = htmlRadio(grid, 1, u"AccountRB"_s, u"Μόνο για τον εξής <b>Λογ/σμό Λογιστικής Πελάτη</b>:"_s, criteria);
    AccountBtn = pickerButton(u"AccountBtn"_s, criteria);
    grid->addWidget(AccountBtn, 1, 2);
    CustomerRB = htmlRadio(grid, 2, u"CustomerRB"_s, u"Μόνο για τον εξής <b>Πελάτη</b>:"_s, criteria);
    CustomerBtn = pickerButton(u"CustomerBtn"_s, criteria);
    CustomerBtn->setText(NoCustomerText);
    grid->addWidget(CustomerBtn, 2, 2);
    AnyRB = htmlRadio(grid, 3, u"AnyRB"_s, u"<b>Ανεξάρτητα Λογ/σμού Λογιστικής ή Πελάτη</b>"_s, criteria);
    grid->setColumnStretch(2, 1);
    connect(AccountBtn, &QPushButton::clicked, this, [this] { pickAccount(); });
    connect(CustomerBtn, &QPushButton::clicked, this, [this] { pickCustomer(); });

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(creation);
    layout->addWidget(criteria);
    layout->addStretch(1);
    return page;
}

QList<int> TCreateCustDebitsF::ChargeTypesOf(const QString &list)
{
    QList<int> types;
    for (const QString &item : list.split(u',', Qt::SkipEmptyParts)) {
        if (types.size() == MaxChargeTypes)
            break;
        if (const int id = item.trimmed().toInt(); id != 0)
            types << id;
    }
    return types;
}

// The period's own end when its description carries the marker, else the
// 31st of December of its first year.
std::pair<QDate, QDate> TCreateCustDebitsF::PeriodLimits(int period)
{
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals || period == 0)
        return {};
    const QVariant row = globals->LgPerT->lookup(u"LGP_ID"_s, {period}, u"LGP_DESCR;LGP_BEGDATE;LGP_ENDDATE"_s);
    if (!row.isValid())
        return {};
    const QVariantList values = row.toList();
    const QDate start = values.at(1).toDate();
    if (!start.isValid())
        return {};
    if (!Vell_PeriodHasNoCheckMarker(values.at(0).toString()))
        return {start, QDate(start.year(), 12, 31)};
    const QDate end = values.at(2).toDate();
    return {start, end.isValid() ? end : QDate(start.year() + NoCheckYears, 12, 31)};
}

void TCreateCustDebitsF::Prepare()
{
    const TVell_LGInfo *info = Vell_ApplInfo ? Vell_ApplInfo->LG_Info.get() : nullptr;
    ChargeTypes = ChargeTypesOf(info ? info->EcoEnTypes_ForLG : QString());
    std::tie(PeriodStart, PeriodEnd) = PeriodLimits(info ? info->LG_Curr_Period : 0);
    ChargeDateEd->SetDate(Oxal_Today());
    readSettings();
    QTimer::singleShot(0, RemarkEd, [this] { RemarkEd->setFocus(); });
}

TCreateCustDebitsF::TMode TCreateCustDebitsF::Mode() const
{
    if (AccountRB->isChecked())
        return AccountMode;
    return AnyRB->isChecked() ? AnyMode : CustomerMode;
}

void TCreateCustDebitsF::SetMode(TMode mode)
{
    (mode == AccountMode ? AccountRB : mode == AnyMode ? AnyRB : CustomerRB)->setChecked(true);
}

void TCreateCustDebitsF::readSettings()
{
    SetMode(TMode(std::clamp(int(IniReadInteger(u"Mode"_s, CustomerMode)), int(AccountMode), int(AnyMode))));
    IniReadDateFromTo(u"DateRange"_s, *DateRange, 0, 0, oxalptBetween);
}

void TCreateCustDebitsF::writeSettings()
{
    IniWriteInteger(u"Mode"_s, Mode());
    IniWriteDateFromTo(u"DateRange"_s, *DateRange);
}

void TCreateCustDebitsF::FormClose(TOxalCloseAction &Action)
{
    writeSettings();
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void TCreateCustDebitsF::pickAccount()
{
    TGetLGAParams params;
    Vell_Set_GetLGAParams(params, {}, TgetLgTypeF::AnyNodeReason, this, u"Λογ/σμός Λογιστικής Πελάτη"_s, AccountBtn->IntValue);
    Vell_GetLGAccount(params);
}

void TCreateCustDebitsF::pickCustomer()
{
    Vell_Routes().Persons.Vell_ShowCustPicker.Run(u"Επιλογή Πελάτου"_s, u"Επιλογή Πελάτου"_s, 1, this);
}

void TCreateCustDebitsF::CallBack(TOxalFormF *W, int What, void *P)
{
    if (What == TgetLgTypeF::WindowKind) {
        Vell_BtnShowLGAccount(AccountBtn, Appl_Info->Var_Arr[0].toInt(), true);
        AccountRB->setChecked(true);
    } else if (What == CustomerPickerKind) {
        customerChosen();
    } else {
        TVell_FormF::CallBack(W, What, P);
    }
}

void TCreateCustDebitsF::customerChosen()
{
    const TVarArr_Type &slot = Appl_Info->Var_Arr;
    CustomerID = slot[0].toInt();
    const int shown = slot[2].toInt() == SerialNumberedKind ? slot[5].toInt() : CustomerID;
    CustomerBtn->setText(CustomerID > 0 ? u"[%1] %2"_s.arg(shown).arg(slot[1].toString()) : NoCustomerText);
    CustomerRB->setChecked(true);
}

QString TCreateCustDebitsF::typesCondition() const
{
    QStringList types;
    for (const int type : ChargeTypes)
        // A type no longer in the tree has no prefix, which would take all.
        if (const QString prefix = Get_ET_RootSQLTreeCodeByID(type); !prefix.isEmpty())
            types << u"T.ET_KODID starting with "_s + Oxal_SqlStringLiteral(prefix);
    return types.isEmpty() ? QString() : u'(' + types.join(u" OR "_s) + u')';
}

QString TCreateCustDebitsF::modeCondition()
{
    switch (Mode()) {
    case AccountMode: {
        const QString prefix = AccountBtn->IntValue > 0 ? Get_LGA_RootSQLTreeCodeByID(AccountBtn->IntValue) : QString();
        return prefix.isEmpty() ? QString() : u"A.LG_TREEKOD starting with "_s + Oxal_SqlStringLiteral(prefix);
    }
    case CustomerMode:
        return CustomerID > 0 ? u"S.SY_ID = %1"_s.arg(CustomerID) : QString();
    case AnyMode:
        break;
    }
    return u"1 = 1"_s;
}

QString TCreateCustDebitsF::SelectionSql()
{
    const QString mode = modeCondition();
    if (mode.isEmpty()) {
        OxalMessageDlg(NoAccountOrCustomer, mkWarning, {OxalCap_Cancel}, 1);
        return {};
    }
    const QString types = typesCondition();
    if (types.isEmpty()) {
        OxalMessageDlg(NoChargeTypes, mkWarning, {OxalCap_Cancel}, 1);
        return {};
    }
    QStringList conditions{u"S.SY_ID > 0 and S.SY_LGACC > 0"_s};
    if (const QString dates = DateRange->SQLScript(); !dates.trimmed().isEmpty())
        conditions << dates;
    conditions << mode << types;
    return QStringList{
        u"select E.EN_ID, E.EN_YPOTH, S.SY_ID, S.SY_LGACC, E.EN_LG,"_s,
        u" coalesce(E.EN_DEBIT, 0) - coalesce(E.EN_CREDIT, 0) EN_AMOUNT, E.EN_DATE, E.EN_CATEG,"_s,
        u" D.LD_ID, M.LM_ID, E.EN_MEMO, coalesce(S.SY_LNAME, '')||' '||coalesce(S.SY_FNAME, '') CUST_NAME"_s,
        u"from T_ECONOM E join T_YPOTHES Y on Y.YP_ID = E.EN_YPOTH"_s,
        u" join T_SYNALL S on S.SY_ID = Y.YP_CUST"_s,
        u" join T_LGACCOUNTS A on A.LG_ID = S.SY_LGACC"_s,
        u" join T_ENTYPES T on T.ET_ID = E.EN_CATEG"_s,
        u" left join T_LGMOVES M on M.LM_ID = E.EN_LG"_s,
        u" left join T_LGDOCS D on D.LD_ID = M.LM_DOC"_s,
        u"where "_s + conditions.join(u" and "_s),
        // The postings follow the moves' order, so a run stopped part-way
        // has posted the moves before the one it stopped at.
        u"order by E.EN_ID"_s,
    }.join(u'\n');
}

bool TCreateCustDebitsF::Search()
{
    CreateL->setEnabled(false);
    SelQ->close();
    const QString sql = SelectionSql();
    if (sql.isEmpty())
        return false;
    try {
        const TOxalLongRun run(this);
        SelQ->setSQL(sql);
        SelQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {OxalCap_Cancel}, 1);
        return false;
    }
    const bool found = !SelQ->isEmpty();
    CreateL->setEnabled(found);
    ResultMemo->setPlainText(u"Βρέθηκαν %1 Οικ.Κινήσεις"_s.arg(SelQ->recordCount()));
    return found;
}

void Vell_ShowCreateCustDebits()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TCreateCustDebitsF::WindowKind, 0, open))
        return;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return;
    auto *window = TOxalFormF::CreateMDI<TCreateCustDebitsF>(TCreateCustDebitsF::WindowKind, 0, false, false, *dm);
    if (!window)
        return;
    window->ReadPosSize_FromIni();
    window->Prepare();
    window->show();
    window->BringToFront();
}
