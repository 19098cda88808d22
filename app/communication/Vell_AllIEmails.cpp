/*
 * Shows the user's internal mail in one window: the folders, the messages of the chosen folder and
 * the recipients of the current message. A single query, VQ, serves the three folders;
 * SetCurrDisplay() hands it from one grid view to another, and Read_Data() fills it from the
 * folder's SQL and the options above the list. Each move of VQ's current row refills the
 * recipients through a second query, OneQ. Init_Form() has to run before the first reading, since
 * it connects the queries and restores the options that FormClose() stores. Other windows come in
 * through the two functions at the end.
 */
#include "Vell_AllIEmails.h"

#include "Vell_OneIEmail.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>
#include <Oxal_WindowAction.h>
#include <OxalGlobals.h>
#include <Oxal_WrappingToolBar.h>

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPainter>
#include <QSaveFile>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// These names are used both to read the settings and to write them. A changed name loses what
// users have stored under the old one.
const QString MailSection = u"IEMAILS"_s;
const QString FolderKey = u"IEMAIL_CURR_DISPLAY"_s;
const QString OnlyNewKey = u"IEMAIL_ONLY_NEW"_s;
const QString AllUnreadKey = u"IEMAIL_ALL_UNREAD"_s;
const QString DaysKey = u"IEMAIL_DAYS"_s;
constexpr int CountRole = TAllIEmailsF::CountRole;
const QColor FocusedFolder(165, 210, 248);

// A folder node: its name from 4 pixels, and its count in blue 8 pixels
// after the name when there is one.
class TFolderDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the whole node itself, without the style's own selection. With a name 50 pixels wide
    // in a node starting at 0, the name is drawn from 4 and the count from 62. The count takes the
    // locale's digit grouping, and a count of 0 leaves the name alone.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool focused = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        painter->fillRect(option.rect, focused ? FocusedFolder : option.palette.color(QPalette::Base));
        const QString name = index.data(Qt::DisplayRole).toString();
        QRect text = option.rect.adjusted(4, 0, 0, 0);
        painter->setPen(Qt::black);
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, name);
        const int count = index.data(CountRole).toInt();
        if (count > 0) {
            text.setLeft(text.left() + option.fontMetrics.horizontalAdvance(name) + 8);
            painter->setPen(Qt::blue);
            painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, u"(%L1)"_s.arg(count));
        }
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 25};
    }
};

// The difference of the two timestamps is taken in days: 60 gives "(CURRENT_TIMESTAMP -
// IEMAIL_WHEN_SENT< 60.0)". The number is written into the text, so that the user stays the
// statement's one parameter.
QString ageCondition(int days)
{
    return u"(CURRENT_TIMESTAMP - IEMAIL_WHEN_SENT< %1.0)"_s.arg(days);
}

} // namespace

// Returns the statement line by line. Each of the three forms has exactly one parameter, the user,
// and Read_Data() counts on that. A folder that is neither Received nor Sent gives the drafts,
// which ignore the age options; allUnread matters for Received alone, and there only together with
// onlyNew.
QStringList Vell_IEmailsFolderSQL(int folder, bool onlyNew, bool allUnread, int days)
{
    QStringList sql;
    if (folder == TAllIEmailsF::Received) {
        // The join gives a row for each recipient and the user's condition keeps his own, so the
        // reading time and the hidden mark are his and not those of the other recipients.
        sql << u"select IEMAIL_ID,IEMAIL_DESCR,IEMAIL_WHEN_SENT, IEMAIL_ATTR,IEMAIL_SENDER,IEMAILDET_WHEN_READEN, "
               "IEMAIL_WHEN_INS,IEMAIL_WHEN_UPD"_s
            << u"from T_INTERNAL_EMAILS join T_INTEMAILS_DET on IEMAILDET_IEMAIL=IEMAIL_ID"_s
            << u"where IEMAILDET_USER=? and IEMAIL_SENT=1 and IEMAILDET_HIDDEN<>1"_s;
        if (onlyNew) {
            // The brackets around both conditions are needed: without them the "or" would stand
            // beside the user's condition and bring in unread messages of other users. With both
            // options on and 60 days, a message 90 days old is listed while it is unread and
            // leaves the list once read.
            sql << u"and ("_s << ageCondition(days);
            if (allUnread)
                sql << u"or (IEMAILDET_WHEN_READEN is null)"_s;
            sql << u")"_s;
        }
    } else if (folder == TAllIEmailsF::Sent) {
        sql << u"select IEMAIL_ID,IEMAIL_DESCR,IEMAIL_WHEN_SENT,IEMAIL_ATTR,IEMAIL_WHEN_UPD,IEMAIL_RECCNT,"
               "IEMAIL_READENCNT,IEMAIL_WHEN_INS"_s
            << u"from T_INTERNAL_EMAILS "_s << u"where IEMAIL_SENDER=? and IEMAIL_HIDDEN<>1 and IEMAIL_SENT=1"_s;
        if (onlyNew)
            sql << u"and ("_s << ageCondition(days) << u")"_s;
    } else {
        sql << u"select IEMAIL_ID,IEMAIL_DESCR,IEMAIL_ATTR,IEMAIL_WHEN_SENT,IEMAIL_RECCNT,IEMAIL_READENCNT,"
               "IEMAIL_WHEN_INS,IEMAIL_WHEN_UPD"_s
            << u"from T_INTERNAL_EMAILS "_s << u"where IEMAIL_SENDER=? and IEMAIL_SENT=0"_s;
    }
    return sql;
}

TAllIEmailsF::TAllIEmailsF(QWidget *parent)
    : TVell_FormF(parent)
    , EList(new QTreeWidget(this))
    , Gr1(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
    , View2(new TOxalGridDBTableView)
    , View3(new TOxalGridDBTableView)
    , RecTr(new QTreeWidget(this))
    , OnlyNewOn(new QCheckBox(u"Μόνο Μηνύματα Νεώτερα από Ημέρες:"_s, this))
    , AllUnReadenOn(new QCheckBox(u"Εμφάνιση ΟΛΩΝ των Μη Αναγνωσθέντων Εισερχόμενων"_s, this))
    , DaysEd(new QSpinBox(this))
    , DoRefreshL(Oxal_NewWindowAction(this, "DoRefreshL", u"Ανανέωση"_s))
    , DoNewL(Oxal_NewWindowAction(this, "DoNewL", u"Νέο Μήνυμα"_s))
    , DoEditL(Oxal_NewWindowAction(this, "DoEditL", u"Μεταβολή Μηνύματος"_s))
    , DoExitL(Oxal_NewWindowAction(this, "DoExitL", u"Κλείσιμο Παραθύρου"_s))
    , VQ(new TOxalKbmClientQuery(this))
    , OneQ(new TOxalKbmClientQuery(this))
{
    EList->setObjectName(u"EList"_s);
    Gr1->setObjectName(u"Gr1"_s);
    RecTr->setObjectName(u"RecTr"_s);
    OnlyNewOn->setObjectName(u"OnlyNewOn"_s);
    AllUnReadenOn->setObjectName(u"AllUnReadenOn"_s);
    DaysEd->setObjectName(u"DaysEd"_s);
    VQ->setObjectName(u"VQ"_s);
    OneQ->setObjectName(u"OneQ"_s);
    for (auto [view, name] : {std::pair{View1, "View1"}, std::pair{View2, "View2"}, std::pair{View3, "View3"}}) {
        view->setObjectName(QString::fromLatin1(name));
        // A double click opens the e-mail's card; a cell editor it started
        // would take the focus back into the list, behind the card.
        view->setEditing(false);
        Gr1->addView(view);
    }
    // A stored value outside the range is brought into it by the box, so the age condition works
    // with at least one day.
    DaysEd->setRange(1, 99999);
    DaysEd->setReadOnly(true);
    DaysEd->setToolTip(u"Κάντε 2πλό κλικ πάνω του για να μπορέσετε να το μεταβάλετε.\r\nΗ νέα τιμή θα εφαρμοσθεί "
                       "στην επόμενη ανανέωση."_s);
    DaysEd->installEventFilter(this);
    // A double click on the number lands on the line edit inside the box and not on the box
    // itself, so the filter has to watch both.
    for (QLineEdit *edit : DaysEd->findChildren<QLineEdit *>())
        edit->installEventFilter(this);
    EList->setHeaderHidden(true);
    EList->setRootIsDecorated(false);
    EList->setItemDelegate(new TFolderDelegate(EList));
    // The order is fixed: a folder's number is its position here plus one, in both directions.
    for (const QString &name : {u"Εισερχόμενα"_s, u"Απεσταλμένα"_s, u"Πρόχειρα"_s})
        EList->addTopLevelItem(new QTreeWidgetItem(EList, {name}));
    RecTr->setHeaderLabels({u"Ονοματ/μο"_s, u"Ανάγνωση"_s});
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    buildLayout();
    // Connected after the parts are filled, so that building the window sets off no handler.
    connectParts();
    resize(1000, 600);
}

void TAllIEmailsF::buildLayout()
{
    auto *tools = new TOxalWrappingToolBar(this);
    tools->addActions({DoRefreshL, DoNewL, DoEditL});
    tools->addSeparator();
    tools->addAction(DoExitL);
    auto *options = new QHBoxLayout;
    options->addWidget(OnlyNewOn);
    options->addWidget(DaysEd);
    options->addWidget(AllUnReadenOn);
    options->addStretch(1);
    auto *split = new QSplitter(this);
    split->addWidget(EList);
    split->addWidget(Gr1);
    split->addWidget(RecTr);
    // The widths add up to the 1000 pixels the constructor gives the window.
    split->setSizes({160, 600, 240});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addLayout(options);
    layout->addWidget(split, 1);
}

void TAllIEmailsF::connectParts()
{
    // The caption is asked for when the work runs and not when it is connected, because
    // Init_Form() sets it later.
    const auto guarded = [this](std::function<void()> work) {
        return [this, work] { Oxal_GuardedRun(BasCaption(), work); };
    };
    connect(DoRefreshL, &QAction::triggered, this, guarded([this] { Read_Data(); }));
    connect(DoNewL, &QAction::triggered, this, guarded([] { Vell_ShowIEmail(-1); }));
    connect(DoEditL, &QAction::triggered, this, guarded([this] { OpenFocused(); }));
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    // The clicked signal comes from the user alone. With toggled, restoring the options in
    // Init_Form() would already start a reading. The box of days has no connection, so its value
    // waits for the next reading.
    for (QCheckBox *option : {OnlyNewOn, AllUnReadenOn})
        connect(option, &QCheckBox::clicked, this, guarded([this] { Read_Data(); }));
    connect(EList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            Oxal_GuardedRun(BasCaption(), [this, item] { SetCurrDisplay(EList->indexOfTopLevelItem(item) + 1); });
    });
    for (TOxalGridDBTableView *view : {View1, View2, View3})
        connect(view->table(), &QAbstractItemView::doubleClicked, this, guarded([this] { OpenFocused(); }));
    // FillUsers is off while Read_Data() opens the query, so row changes during the opening do not
    // each ask for recipients.
    connect(VQ, &TOxalDataSet::currentChanged, this, guarded([this] {
        if (FillUsers)
            FillRecipients();
    }));
}

// Unlocks the days on a double click and lets the event go on, so the box still handles it as
// usual. Read_Data() locks them again.
bool TAllIEmailsF::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == DaysEd || watched->parent() == DaysEd))
        DaysEd->setReadOnly(false);
    return TVell_FormF::eventFilter(watched, event);
}

void TAllIEmailsF::Init_Form()
{
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ, OneQ});
    OneQ->setSQL(u"select * from T_INTEMAILS_DET where IEMAILDET_IEMAIL=? order by IEMAILDET_USER_ATTR"_s);
    SetBasCaption(u"Εσωτερικό Ηλεκτρονικό Ταχυδρομείο"_s);
    IniSection = MailSection;
    EList->topLevelItem(0)->setData(0, CountRole,
                                    Appl_Info && Appl_Info->IMessEmailInfo
                                        ? Appl_Info->IMessEmailInfo->UnReaden_IEmailsCnt
                                        : 0);
    ReadPosSize_FromIni();
    // At first use, with nothing stored, the window starts with both options on and 60 days.
    OnlyNewOn->setChecked(IniReadBool(OnlyNewKey, true));
    AllUnReadenOn->setChecked(IniReadBool(AllUnreadKey, true));
    DaysEd->setValue(IniReadInteger(DaysKey, 60));
    Set_GridIniName(u"All_IEmails_Grid"_s);
    // Without application data the name has no folder, and the file is looked for in the current
    // directory.
    RecTreeIniFName = (Appl_Info ? Appl_Info->FilesInfo->Private_Path : QString()) + u"All_IEmails_List.dat"_s;
    restoreRecipientLayout();
    Init_CxGrids({Gr1}, false);
    SetViewArray({View1, View2, View3});
    SetViewNameArray({u"View1"_s, u"View2"_s, u"View3"_s});
    // The query is still closed here, so this chooses the folder and its view without reading
    // messages.
    SetCurrDisplay(IniReadInteger(FolderKey, Received));
}

TOxalGridDBTableView *TAllIEmailsF::viewOf(int folder) const
{
    return folder == Sent ? View2 : folder == Unsent ? View3 : View1;
}

// Changes the folder, and reads it only if the previous one was open. A number out of range or the
// folder already shown changes nothing, which also ends the loop described below.
void TAllIEmailsF::SetCurrDisplay(int folder)
{
    if (folder <= 0 || folder > Unsent || folder == FCurrDisplay)
        return;
    const bool wasOpen = VQ->isActive();
    // The old view lets go of the query first, because the next folder selects other fields than
    // those its columns were built on.
    viewOf(FCurrDisplay)->setDataSet(nullptr);
    VQ->close();
    // Set before the node is chosen: setCurrentItem() fires currentItemChanged, whose handler
    // calls this method again, and that inner call returns because the folder is already the
    // current one.
    FCurrDisplay = folder;
    Gr1->setActiveView(viewOf(folder));
    QTreeWidgetItem *node = EList->topLevelItem(folder - 1);
    if (EList->currentItem() != node)
        EList->setCurrentItem(node);
    viewOf(folder)->setDataSet(VQ);
    if (wasOpen)
        Read_Data();
}

// Reads the current folder anew with the options as they stand. The filling of recipients is held
// back during the opening and then done once for the row the query ends up on. With no user known
// the parameter is 0.
void TAllIEmailsF::Read_Data()
{
    FillUsers = false;
    VQ->close();
    VQ->setSQL(Vell_IEmailsFolderSQL(FCurrDisplay, OnlyNewOn->isChecked(), AllUnReadenOn->isChecked(),
                                     DaysEd->value()));
    VQ->setParams({User_Info ? User_Info->User_id : 0});
    VQ->OxalOpen();
    TOxalGridDBTableView &view = *viewOf(FCurrDisplay);
    view.setDataSet(VQ);
    // A view's columns are made once, at its first reading, since the fields are known only from
    // the open query. The stored layout comes after them because it applies to existing columns.
    // Folder numbers start at 1 and these indexes at 0.
    if (!m_viewBuilt[FCurrDisplay - 1]) {
        m_viewBuilt[FCurrDisplay - 1] = true;
        buildColumns(view);
        Custom_ReStore_AView(FCurrDisplay - 1);
    }
    FillUsers = true;
    FillRecipients();
    DaysEd->setReadOnly(true);
}

void TAllIEmailsF::buildColumns(TOxalGridDBTableView &view)
{
    const QStringList left{u"IEMAIL_ID"_s, u"IEMAIL_ATTR"_s};
    Create_cxView_Fields(&view, &left, {FCurrDisplay == Unsent ? u"IEMAIL_DESCR"_s : u"IEMAIL_WHEN_SENT"_s}, true);
    // Columns are found by field name because their order and number differ between the folders'
    // statements.
    for (int i = 0; i < view.columnCount(); ++i) {
        TOxalGridColumn *column = view.column(i);
        if (column->fieldName == u"IEMAIL_RECCNT"_s)
            column->caption = u"# Αποδεκτών"_s;
        if (column->fieldName == u"IEMAIL_READENCNT"_s)
            column->caption = u"# Αναγνώσεων"_s;
        // Only the shown text becomes the name; the data keeps the user's number.
        if (column->fieldName == u"IEMAIL_SENDER"_s)
            column->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
                text = Get_UserName(value.toInt());
            };
        if (column->fieldName == u"IEMAIL_DESCR"_s)
            column->onCustomDrawCell = [this](const TOxalGridColumn &, TOxalGridCellDraw &cell) {
                cell.font.setBold(IsBoldSubject(cell.row));
                return false;
            };
    }
    view.columnsChanged();
}

// Received messages are bold until the user has read them. Sent ones are bold while some recipient
// has not: 2 readings of 3 are bold, 3 of 3 are not. Drafts never are. Values are taken by row
// number, because moving the current row while painting would set off the recipients' query.
bool TAllIEmailsF::IsBoldSubject(int row) const
{
    if (!VQ->isActive() || row < 0 || row >= VQ->recordCount())
        return false;
    if (FCurrDisplay == Received)
        return VQ->isNullAt(row, VQ->fieldIndex(u"IEMAILDET_WHEN_READEN"_s));
    if (FCurrDisplay == Sent)
        return VQ->valueAt(row, VQ->fieldIndex(u"IEMAIL_READENCNT"_s)).toInt()
               < VQ->valueAt(row, VQ->fieldIndex(u"IEMAIL_RECCNT"_s)).toInt();
    return false;
}

// Shows who got the current message, grouped by kind of recipient. The tree is cleared before the
// checks, so an empty folder does not keep the recipients of the last message.
void TAllIEmailsF::FillRecipients()
{
    RecTr->clear();
    if (!VQ->isActive() || VQ->isEmpty() || VQ->eof())
        return;
    OneQ->setParams({VQ->fieldByName(u"IEMAIL_ID"_s).asInteger()});
    OneQ->OxalOpen();
    QTreeWidgetItem *group = nullptr;
    int attribute = -1;
    QFont bold = RecTr->font();
    bold.setBold(true);
    for (OneQ->first(); !OneQ->eof(); OneQ->next()) {
        const int rowAttribute = OneQ->fieldByName(u"IEMAILDET_USER_ATTR"_s).asInteger();
        // A new group starts when the attribute changes, which works because OneQ is ordered by
        // it: without that order the same heading would appear several times. The test for no
        // group covers the first row whatever its attribute.
        if (!group || rowAttribute != attribute) {
            attribute = rowAttribute;
            group = new QTreeWidgetItem(RecTr, {attribute == TIEmailF::MainRecipient ? u"Αποδέκτες"_s
                                                                                     : u"Αποδ. Κοινοπ/σης"_s});
            group->setFont(0, bold);
        }
        const TOxalField &read = OneQ->fieldByName(u"IEMAILDET_WHEN_READEN"_s);
        auto *recipient = new QTreeWidgetItem(
            group, {Get_UserName(OneQ->fieldByName(u"IEMAILDET_USER"_s).asInteger()),
                    read.isNull() ? QString() : read.asDateTime().toString(u"dd.MM.yyyy hh:mm"_s)});
        // Recipients who have not read the message stand out in dark red and have no time beside
        // them.
        const QColor colour = read.isNull() ? QColor(0x80, 0, 0) : QColor(Qt::black);
        recipient->setForeground(0, colour);
        recipient->setForeground(1, colour);
    }
    OneQ->close();
    RecTr->expandAll();
}

void TAllIEmailsF::OpenFocused()
{
    if (VQ->isActive() && !VQ->isEmpty() && !VQ->eof())
        Vell_ShowIEmail(VQ->fieldByName(u"IEMAIL_ID"_s).asInteger());
}

// A file that cannot be opened, as before the first closing of the window, leaves the columns at
// their default widths.
void TAllIEmailsF::restoreRecipientLayout()
{
    QFile file(RecTreeIniFName);
    if (file.open(QIODevice::ReadOnly))
        RecTr->header()->restoreState(file.readAll());
}

void TAllIEmailsF::storeRecipientLayout() const
{
    // The new content goes to a temporary file and replaces the old one at commit(), so a failed
    // write leaves the previous layout in place.
    QSaveFile file(RecTreeIniFName);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(RecTr->header()->saveState());
        file.commit();
    }
}

// Writes under the keys Init_Form() reads, and before the base class handles the closing. The grid
// layout stored is that of the folder on display.
void TAllIEmailsF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    IniWriteInteger(FolderKey, FCurrDisplay);
    iniWriteBool(OnlyNewKey, OnlyNewOn->isChecked());
    iniWriteBool(AllUnreadKey, AllUnReadenOn->isChecked());
    IniWriteInteger(DaysKey, DaysEd->value());
    Custom_Store_AView(FCurrDisplay - 1);
    storeRecipientLayout();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowIEmails(int Folder)
{
    TOxalFormF *open = nullptr;
    // A mailbox already open is shown as it stands, and Folder is then not applied.
    if (ShowOpenWindow(TAllIEmailsF::WindowKind, 0, open))
        return;
    auto *mailbox = TOxalFormF::CreateMDI<TAllIEmailsF>(TAllIEmailsF::WindowKind, 0, false, false);
    if (!mailbox)
        return;
    mailbox->Init_Form();
    // Init_Form() has chosen the folder of the last session, and the one asked for now replaces
    // it. A number out of range, such as 0, keeps the stored folder. Neither call reads messages,
    // so the list is read once, after the window is shown.
    mailbox->SetCurrDisplay(Folder);
    mailbox->show();
    mailbox->Read_Data();
    mailbox->EList->setFocus();
}

// Reads again only when the mailbox is open on that folder. Another folder needs nothing now,
// since switching to it reads it afresh.
void Vell_RefreshIEmailsFolder(int Folder)
{
    auto *mailbox = qobject_cast<TAllIEmailsF *>(Find_WindowForm(TAllIEmailsF::WindowKind, 0));
    if (mailbox && mailbox->CurrDisplay() == Folder)
        mailbox->Read_Data();
}
