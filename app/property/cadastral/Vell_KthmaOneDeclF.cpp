// The declaration card's controls: the first page of follow-up data and the
// four pages of the official form, built from the table of boxes.
#include "Vell_KthmaOneDeclF.h"

#include "Vell_KthmaDeclBoxes.h"

#include <Oxal_DateEdit.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_NumEdit.h>
#include <Vell_Routes.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QCoreApplication>
#include <QEvent>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// How many caption and control pairs share one grid row in a section of a single line. Each pair
// takes two grid columns, so 2 fills columns 0 to 3.
constexpr int KthmaPairsPerRow = 2;

// The object name is more than a label: TextBox and BoxControl find the box by it later. A length
// of 0 or less leaves Qt's own limit in place instead of setting a maximum that would block
// typing.
QLineEdit *kthmaLine(QWidget *parent, const QString &name, int length)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (length > 0)
        edit->setMaxLength(length);
    return edit;
}

// The date box is a line edit too, so connectTracking picks it up with the other text boxes and
// Kthma_edited has to tell it apart.
TOxalDateEdit *kthmaDate(QWidget *parent, const QString &name)
{
    auto *edit = new TOxalDateEdit(parent);
    edit->setObjectName(name);
    return edit;
}

TOxalNumEdit *kthmaNumber(QWidget *parent, const QString &name, int decimals)
{
    auto *edit = new TOxalNumEdit(parent);
    edit->setObjectName(name);
    edit->SetDecimals(decimals);
    return edit;
}

QCheckBox *kthmaCheck(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QToolButton *kthmaButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// A tax number box shows its bare caption; every other kind puts the box number first, so box 15
// reads 15, a space and its caption. The caption is filled in last, so a percent sign inside it is
// not taken for a placeholder.
QString kthmaBoxCaption(const TKthmaFormBox &box)
{
    return box.kind == TKthmaBoxKind::TaxNumber ? QString::fromUtf16(box.caption)
                                                 : u"%1 %2"_s.arg(box.box).arg(QString::fromUtf16(box.caption));
}

// The scroll area takes ownership of the content, and the tab widget takes over the scroll area
// when it is added as a page. Being resizable, the content follows the width of the window and
// scrolls only when it can't shrink further.
QWidget *kthmaScrolled(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

} // namespace

// The order of the steps matters. The pages come first, because buildActions looks up section
// boxes below Pages to add its buttons and radio groups. connectTracking comes after both, because
// it connects just the controls that exist when it runs.
TKthmaOneDeclF::TKthmaOneDeclF(QWidget *parent) : TVell_OneRecF(parent), RQ2(new TOxalKbmClientQuery(this))
{
    RQ2->setObjectName(u"RQ2"_s);
    RQ2->setSQL(u"select * from T_KTHMA_DECL2 where KDE2_ID=-1"_s);
    table_id = RightsTable;
    PublishesStoreNotice = false;
    PhysTable_prefix = u"KDE_"_s;
    IniSection = u"KTHMA_ONE_DECL"_s;
    InfoL = new QLabel(ClientArea());
    InfoL->setObjectName(u"InfoL"_s);
    InfoL->setTextFormat(Qt::RichText);
    Pages = new QTabWidget(ClientArea());
    Pages->setObjectName(u"Pages"_s);
    // The first page must be tab 0 and the form pages tabs 1 to 4: ShowPage and the Alt shortcuts
    // use the page number directly as the tab index.
    Pages->addTab(buildFirstPage(), u"Βασικά Στοιχεία"_s);
    for (int page = 1; page <= 4; ++page)
        Pages->addTab(kthmaScrolled(buildFormPage(page)), u"Σελίς %1"_s.arg(page));
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(InfoL);
    layout->addWidget(Pages, 1);
    buildActions();
    buildShortcuts();
    // A control created after this call would not mark the card changed unless it is connected by
    // hand.
    connectTracking(ClientArea());
    // The info line and the tab bar lie outside the scroll areas, so a wheel turn over them would
    // not reach the page. The card's eventFilter passes it on.
    for (QWidget *outside : {static_cast<QWidget *>(InfoL), static_cast<QWidget *>(Pages->tabBar())})
        outside->installEventFilter(this);
    resize(1100, 720);
}

TKthmaOneDeclF::~TKthmaOneDeclF() = default;

// Builds tab 0, which is not wrapped in a scroll area. Its three group boxes go into m_groups so
// that LockFields can disable them; the internal remarks stand outside any group and are locked on
// their own.
QWidget *TKthmaOneDeclF::buildFirstPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *location = new QGroupBox(u"Στοιχεία Θέσης"_s, page);
    location->setObjectName(u"LOCATION_GB"_s);
    auto *grid = new QGridLayout(location);
    NOMOS_ED = kthmaLine(location, u"NOMOS_ED"_s, 80);
    OTA_ED = kthmaLine(location, u"OTA_ED"_s, 80);
    // Read-only stops typing here, not changes from code: setText still works and still emits
    // textChanged, so a value filled in that way is tracked like a typed one.
    OTA_ED->setReadOnly(true);
    OTA_CODE_ED = kthmaLine(location, u"OTA_CODE_ED"_s, 20);
    OTA_CODE_ED->setReadOnly(true);
    KOINO_ED = kthmaLine(location, u"KOINO_ED"_s, 80);
    DEPT_ED = kthmaLine(location, u"DEPT_ED"_s, 80);
    auto *office = kthmaButton(location, u"OfficeB"_s, u"ΛΗΨΗ ΑΠΟ ΚΤΗΜ/ΚΑ ΓΡΑΦΕΙΑ"_s);
    connect(office, &QToolButton::clicked, this, [this] { OfficeBClick(); });
    grid->addWidget(new QLabel(u"Νομός:"_s, location), 0, 0);
    grid->addWidget(listBox(NOMOS_ED, Vell_KthmaPrefectureList, location), 0, 1);
    grid->addWidget(new QLabel(u"ΟΤΑ (Δήμος):"_s, location), 1, 0);
    // The button that opens the list stays usable although the box itself is read-only, since
    // listBox does not test for that.
    grid->addWidget(listBox(OTA_ED, Vell_KthmaMunicipalityList, location), 1, 1);
    grid->addWidget(new QLabel(u"Κωδ. ΟΤΑ:"_s, location), 1, 2);
    grid->addWidget(OTA_CODE_ED, 1, 3);
    grid->addWidget(office, 1, 4);
    grid->addWidget(new QLabel(u"Κοινότητα:"_s, location), 2, 0);
    grid->addWidget(KOINO_ED, 2, 1);
    grid->addWidget(new QLabel(u"Τοπικό Διαμέρισμα:"_s, location), 3, 0);
    grid->addWidget(DEPT_ED, 3, 1);
    m_groups.append(location);
    layout->addWidget(location);

    auto *followUp = new QGroupBox(u"Στοιχεία Παρακολούθησης"_s, page);
    followUp->setObjectName(u"FOLLOWUP_GB"_s);
    auto *follow = new QGridLayout(followUp);
    RECDATE_ED = kthmaDate(followUp, u"RECDATE_ED"_s);
    ReadyOn = kthmaCheck(followUp, u"ReadyOn"_s, u"Είναι Έτοιμη"_s);
    PISTOPON = kthmaCheck(followUp, u"PISTOPON"_s, u"Πιστοποιητικά Εντάξει"_s);
    PERILON = kthmaCheck(followUp, u"PERILON"_s, u"Περίληψη Εντάξει"_s);
    // Only the final print and the unlock action change these two.
    FinalOn = kthmaCheck(followUp, u"FinalOn"_s, u"Οριστικοποιημένη"_s);
    // Mouse and keyboard must both be shut out, or a click or the space bar would still toggle the
    // box. Unlike disabling, this keeps its normal look, and setChecked from code still works and
    // emits toggled.
    FinalOn->setAttribute(Qt::WA_TransparentForMouseEvents);
    FinalOn->setFocusPolicy(Qt::NoFocus);
    IssueDateE = kthmaDate(followUp, u"IssueDateE"_s);
    IssueDateE->setReadOnly(true);
    follow->addWidget(new QLabel(u"Ημερ. Παραλαβής από Κατάστημα:"_s, followUp), 0, 0);
    follow->addWidget(RECDATE_ED, 0, 1);
    follow->addWidget(PISTOPON, 1, 0);
    follow->addWidget(PERILON, 1, 1);
    follow->addWidget(ReadyOn, 2, 0);
    follow->addWidget(FinalOn, 3, 0);
    follow->addWidget(IssueDateE, 3, 1);
    m_groups.append(followUp);
    layout->addWidget(followUp);

    auto *payment = new QGroupBox(u"Έντυπο Πληρωμής Παγίου Τέλους"_s, page);
    payment->setObjectName(u"PAYMENT_GB"_s);
    auto *pay = new QHBoxLayout(payment);
    Pay35On = new QRadioButton(u"35 €"_s, payment);
    Pay35On->setObjectName(u"Pay35On"_s);
    Pay20On = new QRadioButton(u"20 €"_s, payment);
    Pay20On->setObjectName(u"Pay20On"_s);
    // Neither button may be chosen: the fee is then 0.
    Pay35On->setAutoExclusive(false);
    Pay20On->setAutoExclusive(false);
    // The two buttons clear each other by hand, because automatic exclusion would not let both be
    // off. Choosing 35 while 20 is on unchecks 20; that emits toggled with false, which the other
    // handler ignores, so the calls do not go round in a loop. A click on the chosen button turns
    // it off again.
    connect(Pay35On, &QRadioButton::toggled, this, [this](bool on) { if (on) Pay20On->setChecked(false); });
    connect(Pay20On, &QRadioButton::toggled, this, [this](bool on) { if (on) Pay35On->setChecked(false); });
    EntPlhrDate = kthmaDate(payment, u"EntPlhrDate"_s);
    EntPlhrDate->setReadOnly(true);
    pay->addWidget(Pay35On);
    pay->addWidget(Pay20On);
    pay->addWidget(new QLabel(u"Τελευταία Εκτύπωση:"_s, payment));
    pay->addWidget(EntPlhrDate);
    pay->addStretch(1);
    m_groups.append(payment);
    layout->addWidget(payment);

    layout->addWidget(new QLabel(u"Εσωτερικές Παρατηρήσεις (ΔΕΝ τυπώνονται)"_s, page));
    // Outside the group boxes on purpose of scrolling: LockFields makes it read-only instead of
    // disabling it.
    PARAT_ED = new QPlainTextEdit(page);
    PARAT_ED->setObjectName(u"PARAT_ED"_s);
    layout->addWidget(PARAT_ED, 1);
    return page;
}

// Builds one page of the form, for pages 1 to 4. The sections come from the table; pages 1 and 4
// add controls that are created here by hand. Those members, such as A_59_ED and D_172_ED, are set
// only when their page is built, so all four pages must be built before LockFields or other code
// uses them.
QWidget *TKthmaOneDeclF::buildFormPage(int page)
{
    auto *content = new QWidget;
    content->setObjectName(u"FormPage%1"_s.arg(page));
    auto *layout = new QVBoxLayout(content);
    for (const TKthmaSection &section : Vell_KthmaSections(page)) {
        QGroupBox *group = buildSection(section);
        group->setParent(content);
        layout->addWidget(group);
    }
    if (page == 1) {
        auto *other = new QGroupBox(u"Α-4 ΛΟΙΠΑ ΣΤΟΙΧΕΙΑ ΔΗΛΩΣΗΣ"_s, content);
        other->setObjectName(u"A_4_GB"_s);
        auto *row = new QHBoxLayout(other);
        A_59_ED = kthmaCheck(other, u"A_59_ED"_s, u"59 Επικονωνία μέσω Email"_s);
        A_60_ED = kthmaNumber(other, u"A_60_ED"_s, 0);
        A_61_ED = kthmaNumber(other, u"A_61_ED"_s, 0);
        row->addWidget(A_59_ED);
        row->addWidget(new QLabel(u"60 Αριθμός Δηλούμενων Δικαιωμάτων:"_s, other));
        row->addWidget(A_60_ED);
        row->addWidget(new QLabel(u"61 Αριθμός Συνημμένων:"_s, other));
        row->addWidget(A_61_ED);
        // A group that is created by hand must be added to m_groups here; buildSection does this
        // itself for the groups of the table.
        m_groups.append(other);
        layout->addWidget(other);
    }
    if (page == 4) {
        auto *other = new QGroupBox(u"ΛΟΙΠΑ ΣΤΟΙΧΕΙΑ"_s, content);
        other->setObjectName(u"D_OTHER_GB"_s);
        auto *row = new QHBoxLayout(other);
        D_171_ED = kthmaNumber(other, u"D_171_ED"_s, 0);
        row->addWidget(new QLabel(u"171 Σύνολο Γειτονικών Ακινήτων:"_s, other));
        row->addWidget(D_171_ED);
        row->addStretch(1);
        m_groups.append(other);
        layout->addWidget(other);
        layout->addWidget(new QLabel(u"172 Παρατηρήσεις"_s, content));
        // Placed directly on the page and not in the group above, so that disabling the groups
        // leaves this long text scrollable.
        D_172_ED = new QPlainTextEdit(content);
        D_172_ED->setObjectName(u"D_172_ED"_s);
        D_172_ED->setMinimumHeight(100);
        layout->addWidget(D_172_ED);
    }
    layout->addStretch(1);
    return content;
}

// A section of one line lays its boxes out as captions beside their boxes;
// a repeated section as the form's table, a row for each line.
QGroupBox *TKthmaOneDeclF::buildSection(const TKthmaSection &section)
{
    auto *group = new QGroupBox(QString::fromUtf16(section.caption));
    group->setObjectName(QString::fromUtf16(section.name));
    auto *grid = new QGridLayout(group);
    if (section.lines <= 1) {
        int index = 0;
        for (const TKthmaFormBox &box : section.boxes) {
            // The boxes run left to right, then down. With two pairs in a row, index 3 lands in
            // row 1 with its caption in column 2 and its control in column 3.
            const int row = index / KthmaPairsPerRow;
            const int column = (index % KthmaPairsPerRow) * 2;
            grid->addWidget(new QLabel(kthmaBoxCaption(box), group), row, column);
            grid->addWidget(buildBoxControl({section, box, 0}, group), row, column + 1);
            ++index;
        }
        // Only the control columns, 1 and 3, take up spare width; the captions keep the width they
        // need.
        for (int column = 1; column < KthmaPairsPerRow * 2; column += 2)
            grid->setColumnStretch(column, 1);
    } else {
        int column = 1;
        for (const TKthmaFormBox &box : section.boxes)
            grid->addWidget(new QLabel(kthmaBoxCaption(box), group), 0, column++);
        for (int line = 1; line <= section.lines; ++line) {
            grid->addWidget(new QLabel(QString::number(line), group), line, 0);
            column = 1;
            for (const TKthmaFormBox &box : section.boxes)
                grid->addWidget(buildBoxControl({section, box, line}, group), line, column++);
        }
    }
    m_groups.append(group);
    return group;
}

// Returns the widget to put in the grid, which is not always the box itself: for a list or a
// country it is a holder with the box and its button. The control's name stays on the line edit,
// so BoxControl returns the edit and not the holder. Kinds without a case of their own, the tax
// number among them, become a plain line.
QWidget *TKthmaOneDeclF::buildBoxControl(const TKthmaBoxPlace &place, QWidget *parent)
{
    const QString name = Vell_KthmaBoxControl(place);
    switch (place.box.kind) {
    case TKthmaBoxKind::Date:
        return kthmaDate(parent, name);
    case TKthmaBoxKind::List:
        return listBox(kthmaLine(parent, name, place.box.length), place.box.list, parent);
    case TKthmaBoxKind::Country: {
        QLineEdit *edit = kthmaLine(parent, name, place.box.length);
        auto *holder = new QWidget(parent);
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        auto *button = kthmaButton(holder, name + u"B"_s, u"ΕΛΛΑΣ"_s);
        // Shared by the button and the shortcut. setText would also change a read-only box, so the
        // test has to be made here.
        const auto greece = [this, edit] { if (!edit->isReadOnly() && edit->isEnabled()) edit->setText(u"ΕΛΛΑΣ"_s); };
        connect(button, &QToolButton::clicked, this, greece);
        // The shortcut belongs to this one edit and works only while the edit has the focus. With
        // a wider context the same keys on several boxes would be ambiguous, and Qt would activate
        // none of them in the normal way.
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), edit, nullptr, nullptr,
                                       Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, greece);
        edit->setParent(holder);
        row->addWidget(edit, 1);
        row->addWidget(button);
        return holder;
    }
    default:
        return kthmaLine(parent, name, place.box.length);
    }
}

// A box whose button, or Ctrl+Enter in it, opens its category list.
QWidget *TKthmaOneDeclF::listBox(QLineEdit *edit, int list, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // The button is named after its box with a B added, so the one beside NOMOS_ED is NOMOS_EDB.
    auto *button = kthmaButton(holder, edit->objectName() + u"B"_s, u"..."_s);
    // The edit and the list number are captured by value, so each button keeps its own pair after
    // this method returns.
    connect(button, &QToolButton::clicked, this, [this, edit, list] { Edit_SelectFromReady(edit, list); });
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), edit, nullptr, nullptr,
                                   Qt::WidgetShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, edit, list] { Edit_SelectFromReady(edit, list); });
    edit->setParent(holder);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return holder;
}

// Adds a row of radio buttons below the boxes of a section. The ID of each button is its position
// in the captions, so the order of a caption list is part of the meaning of checkedId, which is -1
// while nothing is chosen. The group and the holder widget share one object name, so a lookup by
// name must also ask for the right type.
QButtonGroup *TKthmaOneDeclF::radioGroup(QGroupBox *group, const QString &name, const QStringList &captions)
{
    auto *buttons = new QButtonGroup(this);
    buttons->setObjectName(name);
    auto *holder = new QWidget(group);
    holder->setObjectName(name);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), holder);
        button->setObjectName(u"%1_%2"_s.arg(name).arg(i));
        buttons->addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch(1);
    // The section must come from buildSection, which gives it a grid layout; the groups made by
    // hand use a row layout, and the cast would give null for them. The new row goes under the
    // existing ones and spans to the last column.
    auto *grid = qobject_cast<QGridLayout *>(group->layout());
    grid->addWidget(holder, grid->rowCount(), 0, 1, -1);
    return buttons;
}

// Searches below Pages, so it finds a section only after its page has been added as a tab. The
// result is null for an unknown name.
QGroupBox *TKthmaOneDeclF::sectionGroup(const QString &name) const
{
    return Pages->findChild<QGroupBox *>(name);
}

// The name must be that of a section from the table, since the group and its grid are used without
// a test. The group becomes the widget's parent, which is why callers may create the widget with
// none, and locking the section disables the widget too.
void TKthmaOneDeclF::addToSection(const QString &name, QWidget *widget)
{
    QGroupBox *group = sectionGroup(name);
    widget->setParent(group);
    auto *grid = qobject_cast<QGridLayout *>(group->layout());
    grid->addWidget(widget, grid->rowCount(), 0, 1, -1, Qt::AlignLeft);
}

// Sets up the actions of the toolbar, then adds the buttons, radio groups and plot fields that the
// table of boxes does not describe. It needs the finished form pages, because each addition goes
// into a section that is looked up by name.
void TKthmaOneDeclF::buildActions()
{
    // Makes one toolbar action and runs its work through Oxal_GuardedRun under the action's
    // caption. The caption is read when the action is triggered, so a later change of the text is
    // followed.
    const auto action = [this](const QString &name, const QString &caption, const std::function<void()> &run) {
        auto *added = new TOxalAction(caption, this);
        added->setObjectName(name);
        added->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(added);
        RecToolBar->addAction(added);
        connect(added, &QAction::triggered, this, [added, run] { Oxal_GuardedRun(added->text(), run); });
        return added;
    };
    DoPrintL->setText(u"Τελική Εκτύπωση"_s);
    connect(DoPrintL, &QAction::triggered, this, [this] { DoPrintLExecute(); });
    connect(DoEnterEditL, &QAction::triggered, this, [this] { EnterEditMode(); });
    DoPreviewL = action(u"DoPreviewL"_s, u"ΠροΕπισκόπησις"_s, [this] { DoPreviewLExecute(); });
    PrintEntypoPlhromhsL = action(u"PrintEntypoPlhromhsL"_s, u"Εκτύπωση Εντύπου Πληρωμής"_s,
                                  [this] { PrintEntypoPlhromhsLExecute(); });
    DoUnLockL = action(u"DoUnLockL"_s, u"Κατάργηση Οριστικοποίησης"_s, [this] { DoUnLockLExecute(); });
    CopyDataL = action(u"CopyDataL"_s, u"Αντιγραφή Δεδομένων"_s, [this] { CopyDataLExecute(); });
    // The case is read when the action is triggered, not now, so SetCase may be called after the
    // card is built. The same holds for the two actions after it.
    GotoCaseL = action(u"GotoCaseL"_s, u"=> Υπόθεση"_s,
                       [this] { Vell_Routes().Cases.Vell_ShowCaseCard.Run(GotoCaseL->text(), m_case.caseId); });
    GotoCaseEnL = action(u"GotoCaseEnL"_s, u"=> Ενέργειες Υπόθεσης"_s, [this] {
        Vell_Routes().Cases.Vell_ShowCaseActions.Run(GotoCaseEnL->text(), m_case.caseId, false);
    });
    GotoAntiL = action(u"GotoAntiL"_s, u"=> Αντίδικο"_s,
                       [this] { Vell_Routes().Persons.Vell_OpenPersonCard.Run(GotoAntiL->text(), m_case.debtorId); });
    // Starts hidden, because no declaration has been read at this point that could be unlocked.
    DoUnLockL->setVisible(false);

    auto *customer = kthmaButton(nullptr, u"CustB"_s, u"ΛΗΨΗ ΑΠΟ ΣΤΟΙΧΕΙΑ ΠΕΛΑΤΟΥ"_s);
    connect(customer, &QToolButton::clicked, this, [this] { CustBClick(); });
    addToSection(u"A_1_2_GB"_s, customer);
    auto *attorney = kthmaButton(nullptr, u"PlhrexB"_s, u"ΛΗΨΗ ΑΠΟ ΒΟΗΘ.ΠΙΝΑΚΑ"_s);
    connect(attorney, &QToolButton::clicked, this, [this] { PlhrexBClick(); });
    addToSection(u"A_3_1_GB"_s, attorney);
    // The position of each caption is its button's ID: 0 for the first and 4 for the last, which
    // stands for none. Both attorney sections share this list, so a change of order changes the
    // meaning of the IDs in both.
    const QStringList capacities{u"Πληρεξούσιος"_s, u"Νόμιμος Αντιπρόσωπος"_s, u"Εκπρόσωπος"_s, u"Αντίκλητος"_s,
                                 u"Κανείς"_s};
    A31_Capacity = radioGroup(sectionGroup(u"A_3_1_GB"_s), u"A31_RG"_s, capacities);
    A32_Capacity = radioGroup(sectionGroup(u"A_3_2_GB"_s), u"A32_RG"_s, capacities);
    auto *debtors = kthmaButton(nullptr, u"GetcaseAntiB"_s, u"ΛΗΨΗ α/ΣΤΟΙΧΕΙΑ\nΑΝΤΙΔΙΚΟΥ/ΩΝ"_s);
    connect(debtors, &QToolButton::clicked, this, [this] { GetcaseAntiBClick(); });
    addToSection(u"C_1_3_GB"_s, debtors);
    D_162_Kind = radioGroup(sectionGroup(u"D_1_GB"_s), u"D_162_RG"_s,
                            {u"Συνδιοκτήτες"_s, u"Συνδικαιούχοι"_s, u"Λοιποί Δικαιούχοι"_s, u"Κανενός Είδους"_s});

    QGroupBox *plot = sectionGroup(u"B_2_GB"_s);
    // These fields share one holder so that they stay side by side in a single grid row;
    // addToSection would put each of them in a row of its own.
    auto *plotRow = new QWidget;
    auto *row = new QHBoxLayout(plotRow);
    row->setContentsMargins(0, 0, 0, 0);
    B_66_ED = kthmaCheck(plotRow, u"B_66_ED"_s, u"66 Εντός Σχεδίου ή Ορίων Οικισμού"_s);
    B_67_ED = kthmaCheck(plotRow, u"B_67_ED"_s, u"67 Τοπογραφικό Διάγραμμα"_s);
    B_68_ED = kthmaNumber(plotRow, u"B_68_ED"_s, 2);
    row->addWidget(B_66_ED);
    row->addWidget(B_67_ED);
    row->addWidget(new QLabel(u"68 Εμβαδόν (τ.μ.):"_s, plotRow));
    row->addWidget(B_68_ED);
    addToSection(plot->objectName(), plotRow);
}

// Alt+0 (Alt+` and the keypad's 0 too) shows the first page, Alt+1 to Alt+4
// the pages of the form.
void TKthmaOneDeclF::buildShortcuts()
{
    // The shortcuts work while the focus is on the card or any control inside it, so two open
    // cards do not compete for the same keys.
    const auto pageKey = [this](const QKeySequence &key, int page) {
        auto *shortcut = new QShortcut(key, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, page] { ShowPage(page); });
    };
    pageKey(QKeySequence(Qt::ALT | Qt::Key_QuoteLeft), 0);
    for (int page = 0; page <= 4; ++page) {
        // The key codes of the digits follow one another, so Key_0 plus 3 is Key_3. The keypad's
        // digits carry a modifier of their own and need a second shortcut for each page.
        pageKey(QKeySequence(Qt::ALT | (Qt::Key_0 + page)), page);
        pageKey(QKeySequence(Qt::ALT | Qt::KeypadModifier | (Qt::Key_0 + page)), page);
    }
}

// Passes a wheel turn over the info line or the tab bar to the vertical scroll bar of the current
// page and reports it as handled, so that the tab bar does not use it to switch tabs. The first
// page is no scroll area: there the cast gives null and the event goes on to the base class.
bool TKthmaOneDeclF::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && (watched == InfoL || watched == Pages->tabBar()))
        if (auto *scroll = qobject_cast<QScrollArea *>(Pages->currentWidget())) {
            QCoreApplication::sendEvent(scroll->verticalScrollBar(), event);
            return true;
        }
    return TVell_OneRecF::eventFilter(watched, event);
}

// A number out of range goes to the nearest page: with five tabs, 7 shows tab 4 and -1 shows tab
// 0.
void TKthmaOneDeclF::ShowPage(int page)
{
    Pages->setCurrentIndex(qBound(0, page, Pages->count() - 1));
}

// Every change of a control marks the card changed once it is filled; a
// box's hint follows its text, so that a long value can be read in full.
void TKthmaOneDeclF::connectTracking(QWidget *root)
{
    // textChanged also fires when code sets the text, unlike textEdited, so hints stay right when
    // the card is filled and values fetched by a button count as changes. Date boxes are found
    // here too.
    for (QLineEdit *edit : root->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { Kthma_edited(edit); });
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, [this, button] { Field_Edited(button); });
    for (QPlainTextEdit *memo : root->findChildren<QPlainTextEdit *>())
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { Field_Edited(memo); });
}

void TKthmaOneDeclF::Kthma_edited(QLineEdit *edit)
{
    // A date is short enough to be read in full, so its box gets no hint from here.
    if (!qobject_cast<TOxalDateEdit *>(edit))
        edit->setToolTip(edit->text());
    Field_Edited(edit);
}

// Looks for the section first and then for the control inside it, which keeps the search within
// one group box. The caller must be ready for null when either of them is not found.
QWidget *TKthmaOneDeclF::BoxControl(const TKthmaBoxPlace &place) const
{
    QGroupBox *group = sectionGroup(QString::fromUtf16(place.section.name));
    return group ? group->findChild<QWidget *>(Vell_KthmaBoxControl(place)) : nullptr;
}

// Searches all five pages by name alone. The result is null if no control has the name or if the
// one that has it is not a line edit.
QLineEdit *TKthmaOneDeclF::TextBox(const QString &controlName) const
{
    return Pages->findChild<QLineEdit *>(controlName);
}

TOxalDateEdit *TKthmaOneDeclF::DateBox(const QString &controlName) const
{
    return Pages->findChild<TOxalDateEdit *>(controlName);
}

// Locked, every group box of the five pages is disabled as one; the two long
// texts stay readable and scrollable, only not editable.
void TKthmaOneDeclF::LockFields(bool Lock)
{
    // Disabling a group also disables everything inside it, including the list buttons and those
    // added by addToSection. A group missing from m_groups would stay editable on a locked card.
    for (QGroupBox *group : m_groups)
        group->setEnabled(!Lock);
    PARAT_ED->setReadOnly(Lock);
    D_172_ED->setReadOnly(Lock);
}
