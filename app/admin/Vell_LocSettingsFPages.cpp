/*
 * Builds the widgets of the local settings window: a toolbar, a tree of captions, a header label
 * and ten option pages. buildWidgets creates the frame and calls one builder per page; each
 * builder keeps its input controls in members of the window and returns the finished page.
 * buildTree fills the tree afterwards, because it needs the OptionsTree that buildWidgets creates.
 * The helpers at the top give controls their object names and common sizes, and some of them also
 * place the control on the page. No stored setting is read or written here, so the controls come
 * out in their initial state.
 */
#include "Vell_LocSettingsF.h"

#include <Vell_OptionPages.h>

#include <Oxal_ApplImages.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ButEdit.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_HTMLRadioButton.h>
#include <Oxal_NumEdit.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Passing the page to the QVBoxLayout constructor installs the layout on it, so the pointer need
// not be kept. locPagesLayout relies on this to find the layout again.
QWidget *locPagesPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    new QVBoxLayout(page);
    return page;
}

// The cast is unchecked: it holds only for widgets made by locPagesPage. A page given another
// layout class, or none, must not be passed here or to the check box helpers that call this.
QVBoxLayout *locPagesLayout(QWidget *page)
{
    return static_cast<QVBoxLayout *>(page->layout());
}

// Appends the box to the page at once, so the order of calls in a builder is the order on screen.
QCheckBox *locPagesCheck(QWidget *page, const QString &caption, const QString &name)
{
    auto *check = new TOxalCheckBox(caption, page);
    check->setObjectName(name);
    locPagesLayout(page)->addWidget(check);
    return check;
}

// Only creates the button; the caller must put it in a layout. The minimum width of 200 suits
// buttons that show a chosen name, and colour buttons lower it to 90 afterwards.
TOxalBitBtn *locPagesButton(QWidget *parent, const QString &name, const QString &caption = QString())
{
    auto *button = new TOxalBitBtn(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setMinimumWidth(200);
    return button;
}

// A colour button with its label in a form of the page.
TOxalBitBtn *locPagesColorRow(QFormLayout *form, const QString &caption, const QString &name)
{
    // parentWidget() of a layout is the widget it is installed on, so a form built on a group box
    // gives the button that box as parent. The form must therefore be installed before this call;
    // a loose form would yield a null parent.
    TOxalBitBtn *button = locPagesButton(form->parentWidget(), name);
    button->setMinimumWidth(90);
    Oxal_GiveMainImage(*button, OxalImages::Colour);
    form->addRow(caption, button);
    return button;
}

// Makes a whole-number field with an upper limit set by the caller: 999 for day counts, 999999 for
// the local file limits. Like the buttons, it still has to be added to a form.
TOxalNumEdit *locPagesNumber(QWidget *parent, const QString &name, double maxValue)
{
    auto *edit = new TOxalNumEdit(parent);
    edit->setObjectName(name);
    edit->SetDecimals(0);
    edit->SetMaxValue(maxValue);
    edit->setMaximumWidth(90);
    return edit;
}

// Takes no caption, unlike locPagesCheck, and reserves a height of 60, room for a text of more
// than one line. It too is appended to the page immediately.
TOxalHTMLCheckBox *locPagesHtmlCheck(QWidget *page, const QString &name)
{
    auto *check = new TOxalHTMLCheckBox(page);
    check->setObjectName(name);
    check->setMinimumHeight(60);
    locPagesLayout(page)->addWidget(check);
    return check;
}

// With the default empty list the box starts without entries, as the three alarm boxes do. The
// document format boxes pass their two choices here.
QComboBox *locPagesCombo(QWidget *parent, const QString &name, const QStringList &items = {})
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    return combo;
}

} // namespace

// Creates everything anew on each call and frees nothing, so it is meant to run once per window.
// The page builders run inside the layout call, after the toolbar, tree, header and page control
// exist.
void TLocSettingsF::buildWidgets()
{
    Tools = new TOxalWrappingToolBar(this);
    // The action's object name is DoSaveL although the member is SaveL, so a lookup by name has to
    // use the former. F12 and Esc appear here only as tooltip text; this method binds no shortcut.
    SaveL = Tools->addAction(u"Αποθήκευση"_s);
    SaveL->setObjectName(u"DoSaveL"_s);
    SaveL->setToolTip(u"Αποθήκευση (F12)"_s);
    ExitL = Tools->addAction(u"Έξοδος"_s);
    ExitL->setObjectName(u"ExitL"_s);
    ExitL->setToolTip(u"Έξοδος (Esc)"_s);
    OptionsTree = new QTreeWidget(this);
    OptionsTree->setObjectName(u"OptionsTree"_s);
    OptionsTree->setHeaderHidden(true);
    HeaderL = new QLabel(this);
    Pages = new TOxalPageControl(this);
    // A braced list is evaluated from left to right, so the builders run in the order written.
    // That order differs from the tree: here the summary comes before the alarms, there it comes
    // last. Tree entries are tied to pages by the page constants and not by their position in the
    // tree, so keep the constants in mind when inserting a page.
    Vell_LayOutOptionPages(*this, Tools, OptionsTree, HeaderL, Pages,
                           {buildDeskPage(), buildWindowsPage(), buildNewCasesPage(), buildNewActionsPage(),
                            buildDocumentsPage(), buildStartPage(), buildLocalFilesPage(), buildOtherPage(),
                            buildSummaryPage(), buildAlarmsPage()});
    resize(780, 500);
}

void TLocSettingsF::buildTree()
{
    struct TLocPagesNode
    {
        const char16_t *caption;
        int page; // -1: a root
    };
    // The order of this table is the order on screen, and an entry belongs to the nearest root
    // above it. Nine pages fall under the first root and only the summary under the second.
    // Captions are plain pointers to literals, turned into QString in the loop.
    static const TLocPagesNode nodes[] = {
        {u"Τοπικές Ρυθμίσεις", -1},          {u"Επιφάνεια Εργασίας", DeskPage},
        {u"Παράθυρα", WindowsPage},           {u"Αρχικές Τιμές Υποθέσεων", NewCasesPage},
        {u"Αρχικές Τιμές Ενεργειών", NewActionsPage}, {u"Πρότυπα Έγγραφα", DocumentsPage},
        {u"Εκκίνηση", StartPage},             {u"Αρχεία σε Τοπικό Δίσκο", LocalFilesPage},
        {u"Λοιπές Παράμετροι", OtherPage},    {u"Αυτόματες Ειδοποιήσεις", AlarmsPage},
        {u"Γενικές Ρυθμίσεις Εφαρμογής", -1}, {u"Βασική Εφαρμογή", SummaryPage},
    };
    // clear() deletes the old items, which leaves the pointers in PageNodes dangling until the
    // next line replaces the list. Keeping the two together lets the tree be built again.
    OptionsTree->clear();
    // One slot per page, null until the loop fills it. Each page constant used in the table must
    // be below PageCount, since the loop indexes this list directly.
    PageNodes = QList<QTreeWidgetItem *>(PageCount, nullptr);
    QTreeWidgetItem *root = nullptr;
    for (const TLocPagesNode &node : nodes) {
        const QString caption = QString::fromUtf16(node.caption);
        // A root is attached to the tree itself, a page to the last root seen. A page listed
        // before the first root would get a null parent and would not appear in the tree.
        QTreeWidgetItem *item = node.page < 0 ? new QTreeWidgetItem(OptionsTree, {caption})
                                              : new QTreeWidgetItem(root, {caption});
        // Roots store -1 as well, so code reading this role can tell a group heading from a page.
        item->setData(0, Qt::UserRole, node.page);
        if (node.page < 0) {
            // font() returns a copy, so the bold version has to be set back on the item.
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
            root = item;
        } else {
            PageNodes[node.page] = item;
        }
    }
}

QWidget *TLocSettingsF::buildDeskPage()
{
    QWidget *page = locPagesPage(this);
    auto *form = new QFormLayout;
    // Attaching the still empty form first is fine: rows added later show up in the page just the
    // same.
    locPagesLayout(page)->addLayout(form);
    // Built by hand but with the same width and image as a locPagesColorRow button. The picture
    // button below keeps the wider minimum of 200.
    WallColorB = locPagesButton(page, u"WallColorB"_s);
    WallColorB->setMinimumWidth(90);
    Oxal_GiveMainImage(*WallColorB, OxalImages::Colour);
    form->addRow(u"Χρώμα Φόντου:"_s, WallColorB);
    WallPicB = locPagesButton(page, u"WallPicB"_s);
    Oxal_GiveMainImage(*WallPicB, OxalImages::Picture);
    WallPicB->setToolTip(u"Επιλογή Εικόνας για Φόντο"_s);
    form->addRow(u"Εικόνα Φόντου:"_s, WallPicB);
    NoWallPicB = locPagesButton(page, u"NoWallPicB"_s, u"ΧΩΡΙΣ ΕΙΚΟΝΑ ΦΟΝΤΟΥ"_s);
    DefaultWallB = locPagesButton(page, u"DefaultWallB"_s, u"Default Χρώμα καί Φόντο"_s);
    // The empty label keeps these two buttons in the field column, lined up with the ones above.
    form->addRow(QString(), NoWallPicB);
    form->addRow(QString(), DefaultWallB);
    // The stretch takes the spare height, so the rows stay at the top when the window grows. Pages
    // without a control that should expand end this way.
    locPagesLayout(page)->addStretch(1);
    return page;
}

// Each form is constructed on its group box, which gives locPagesColorRow the right parent for its
// buttons. The boxes reach the page only at the end, and those addWidget calls decide their order.
QWidget *TLocSettingsF::buildWindowsPage()
{
    QWidget *page = locPagesPage(this);
    auto *fields = new QGroupBox(u"Πεδία"_s, page);
    auto *fieldsForm = new QFormLayout(fields);
    EditColorB = locPagesColorRow(fieldsForm, u"Χρώμα Πεδίου:"_s, u"EditColorB"_s);
    EditSelColorB = locPagesColorRow(fieldsForm, u"Χρώμα Ενεργού Πεδίου:"_s, u"EditSelColorB"_s);
    AutoSelectCh = new TOxalCheckBox(u"Αυτόματη επιλογή του κειμένου κατά την είσοδο σε πεδίο"_s, fields);
    AutoSelectCh->setObjectName(u"AutoSelectCh"_s);
    // addRow with a single widget lets it span both the label and the field column, which suits a
    // check box that carries its own caption.
    fieldsForm->addRow(AutoSelectCh);
    auto *buttons = new QGroupBox(u"Πλήκτρα"_s, page);
    auto *buttonsForm = new QFormLayout(buttons);
    BtnColor1B = locPagesColorRow(buttonsForm, u"Χρώμα 1:"_s, u"BtnColor1B"_s);
    BtnColor2B = locPagesColorRow(buttonsForm, u"Χρώμα 2:"_s, u"BtnColor2B"_s);
    BtnGradientCh = new TOxalCheckBox(u"Διαβάθμιση από το Χρώμα 1 στο Χρώμα 2"_s, buttons);
    BtnGradientCh->setObjectName(u"BtnGradientCh"_s);
    buttonsForm->addRow(BtnGradientCh);
    locPagesLayout(page)->addWidget(fields);
    locPagesLayout(page)->addWidget(buttons);
    locPagesLayout(page)->addStretch(1);
    return page;
}

QWidget *TLocSettingsF::buildNewCasesPage()
{
    QWidget *page = locPagesPage(this);
    auto *form = new QFormLayout;
    locPagesLayout(page)->addLayout(form);
    CourtB = locPagesButton(page, u"CourtB"_s);
    UserB = locPagesButton(page, u"UserB"_s);
    CustB = locPagesButton(page, u"CustB"_s);
    DeptB = locPagesButton(page, u"DeptB"_s);
    BasCategB = locPagesButton(page, u"BasCategB"_s);
    form->addRow(u"Δικαστήριο:"_s, CourtB);
    form->addRow(u"Χειριστής:"_s, UserB);
    form->addRow(u"Πελάτης:"_s, CustB);
    // This label is created explicitly and kept in a member, so the caption can be changed or
    // hidden together with DeptB. The other captions are passed as strings, and the form makes
    // their labels itself.
    DeptL = new QLabel(u"Τμήμα:"_s, page);
    form->addRow(DeptL, DeptB);
    form->addRow(u"Βασική Κατηγοριοποίηση:"_s, BasCategB);
    locPagesLayout(page)->addStretch(1);
    return page;
}

QWidget *TLocSettingsF::buildNewActionsPage()
{
    QWidget *page = locPagesPage(this);
    auto *handler = new QGroupBox(u"Χειριστής Νέας Ενέργειας"_s, page);
    auto *handlerLayout = new QVBoxLayout(handler);
    CaseUserRb = new TOxalHTMLRadioButton(handler);
    CaseUserRb->setObjectName(u"CaseUserRb"_s);
    CaseUserRb->SetCaption(u"ο Χειριστής της Υπόθεσης"_s);
    ConnUserRb = new TOxalHTMLRadioButton(handler);
    ConnUserRb->setObjectName(u"ConnUserRb"_s);
    ConnUserRb->SetCaption(u"ο Συνδεδεμένος Χειριστής"_s);
    // Both buttons get the same treatment here, and the order in the list is their order in the
    // group box.
    for (TOxalHTMLRadioButton *radio : {CaseUserRb, ConnUserRb}) {
        radio->setMinimumHeight(22);
        handlerLayout->addWidget(radio);
    }
    locPagesLayout(page)->addWidget(handler);
    AutoDateCh = locPagesCheck(page, u"Αυτόματη συμπλήρωση της Ημερομηνίας"_s, u"AutoDateCh"_s);
    AutoTimeCh = locPagesCheck(page, u"Αυτόματη συμπλήρωση της Ώρας"_s, u"AutoTimeCh"_s);
    locPagesLayout(page)->addStretch(1);
    return page;
}

QWidget *TLocSettingsF::buildDocumentsPage()
{
    QWidget *page = locPagesPage(this);
    auto *office = new QGroupBox(u"Εγκατεστημένο Office"_s, page);
    auto *officeLayout = new QVBoxLayout(office);
    // These captions run parallel to officeVersions(): the entry at position i describes the
    // version at position i. Adding or moving one means doing the same in the other list.
    const QStringList captions = {u"MSOffice <b>95</b> [π.χ. MSWord 7]"_s, u"MSOffice <b>97</b> [π.χ. MSWord 8]"_s,
                                  u"MSOffice <b>2000</b> - <B>2003</B> "_s, u"MSOffice <b>2007</b> - <B>2013</B> "_s,
                                  u"<B>Open </B>Office"_s};
    // The count comes from captions, so officeVersions() needs at least as many entries, five at
    // present; at() does not accept an index past the end. OfficeRbs is appended in the same
    // order, so a position in it also leads back to the version.
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new TOxalHTMLRadioButton(office);
        radio->setObjectName(u"OfficeRb%1"_s.arg(officeVersions().at(i)));
        radio->SetCaption(captions.at(i));
        radio->setMinimumHeight(22);
        officeLayout->addWidget(radio);
        OfficeRbs.append(radio);
    }
    locPagesLayout(page)->addWidget(office);
    // One widget holds both format rows, so a single call can enable or hide them together. Its
    // zero margins keep the rows level with the rest of the page.
    FormatsPanel = new QWidget(page);
    auto *formats = new QFormLayout(FormatsPanel);
    formats->setContentsMargins(0, 0, 0, 0);
    // The item order gives the indexes: 0 is the older format and 1 the newer one, in this box and
    // the next.
    DocTypeCB = locPagesCombo(FormatsPanel, u"DocTypeCB"_s, {u"DOC"_s, u"DOCX"_s});
    XlsTypeCB = locPagesCombo(FormatsPanel, u"XlsTypeCB"_s, {u"XLS"_s, u"XLSX"_s});
    formats->addRow(u"Νέα Έγγραφα:"_s, DocTypeCB);
    formats->addRow(u"Νέα Λογιστικά Φύλλα:"_s, XlsTypeCB);
    locPagesLayout(page)->addWidget(FormatsPanel);
    UseWordProtCh = locPagesCheck(page, u"Επιλογή Προτύπου κατά τη δημιουργία Νέου Εγγράφου"_s, u"UseWordProtCh"_s);
    UseExcelProtCh = locPagesCheck(page, u"Επιλογή Προτύπου κατά τη δημιουργία Νέου Λογιστικού Φύλλου"_s,
                                   u"UseExcelProtCh"_s);
    TemplatesPathEd = new TOxalButEdit(page);
    TemplatesPathEd->setObjectName(u"TemplatesPathEd"_s);
    TemplatesPathEd->SetBtnCaption(u"..."_s);
    locPagesLayout(page)->addWidget(new QLabel(u"Κατάλογος Προτύπων:"_s, page));
    locPagesLayout(page)->addWidget(TemplatesPathEd);
    locPagesLayout(page)->addStretch(1);
    return page;
}

// The check boxes are placed as they are created, while the day fields wait in a form that is
// attached afterwards, so the form lands below them. The fields come in pairs, number 1 for days
// before and number 2 for days after, each with a ceiling of 999.
QWidget *TLocSettingsF::buildStartPage()
{
    QWidget *page = locPagesPage(this);
    DispEnergCh = locPagesCheck(page, u"Εμφάνιση των Τρεχουσών Ενεργειών κατά την Εκκίνηση"_s, u"DispEnergCh"_s);
    DispEkkrCh = locPagesCheck(page, u"Εμφάνιση ΚΑΙ όλων των Εκκρεμών Ενεργειών"_s, u"DispEkkrCh"_s);
    DispAlwaysCh = locPagesCheck(page, u"Σε κάθε Εκκίνηση (όχι μόνο στην πρώτη της ημέρας)"_s, u"DispAlwaysCh"_s);
    auto *form = new QFormLayout;
    EnDate1Ed = locPagesNumber(page, u"EnDate1Ed"_s, 999);
    EnDate2Ed = locPagesNumber(page, u"EnDate2Ed"_s, 999);
    LimDate1Ed = locPagesNumber(page, u"LimDate1Ed"_s, 999);
    LimDate2Ed = locPagesNumber(page, u"LimDate2Ed"_s, 999);
    form->addRow(u"Ημερομηνία Ενέργειας, ημέρες πριν:"_s, EnDate1Ed);
    form->addRow(u"Ημερομηνία Ενέργειας, ημέρες μετά:"_s, EnDate2Ed);
    form->addRow(u"Προθεσμία, ημέρες πριν:"_s, LimDate1Ed);
    form->addRow(u"Προθεσμία, ημέρες μετά:"_s, LimDate2Ed);
    locPagesLayout(page)->addLayout(form);
    locPagesLayout(page)->addStretch(1);
    return page;
}

QWidget *TLocSettingsF::buildLocalFilesPage()
{
    QWidget *page = locPagesPage(this);
    WarnRemoteFilesCh = locPagesHtmlCheck(page, u"WarnRemoteFilesCh"_s);
    auto *form = new QFormLayout;
    MaxLocalFileSizeEd = locPagesNumber(page, u"MaxLocalFileSizeEd"_s, 999999);
    MaxLocalFileNumEd = locPagesNumber(page, u"MaxLocalFileNumEd"_s, 999999);
    form->addRow(u"Συνολικό Μέγεθος (MB):"_s, MaxLocalFileSizeEd);
    form->addRow(u"Πλήθος Αρχείων:"_s, MaxLocalFileNumEd);
    // The form is attached between the two check boxes on purpose of position: the limits stay
    // under the first box. Attaching it after the next line would move them below both.
    locPagesLayout(page)->addLayout(form);
    AutoTempDeleteCh = locPagesHtmlCheck(page, u"AutoTempDeleteCh"_s);
    locPagesLayout(page)->addStretch(1);
    return page;
}

QWidget *TLocSettingsF::buildOtherPage()
{
    QWidget *page = locPagesPage(this);
    PopupEnergCh = locPagesCheck(page, u"Αναδυόμενη Ειδοποίηση για τις Ενέργειες με Ώρα"_s, u"PopupEnergCh"_s);
    ThreadAntiCh = locPagesCheck(page, u"Εμφάνιση των Αντιδίκων των Νημάτων στους Καταλόγους Ενεργειών"_s,
                                 u"ThreadAntiCh"_s);
    EnshmaCh = locPagesCheck(page, u"Παρακολούθηση Αγορών Ενσήμων στις Ενέργειες"_s, u"EnshmaCh"_s);
    DbLogCh = locPagesCheck(page, u"Καταγραφή των Εγγραφών που ανοίγονται (Τελευταίες Προσβάσεις)"_s, u"DbLogCh"_s);
    AutoRefreshTemplCh = locPagesCheck(page, u"Αυτόματη Ανανέωση της Λίστας Προτύπων Αναφορών"_s,
                                       u"AutoRefreshTemplCh"_s);
    locPagesLayout(page)->addStretch(1);
    return page;
}

// The viewer has stretch 1 and no closing stretch follows, so it fills the page. It is left empty
// here.
QWidget *TLocSettingsF::buildSummaryPage()
{
    QWidget *page = locPagesPage(this);
    SummaryViewer = new QTextBrowser(page);
    SummaryViewer->setObjectName(u"SummaryViewer"_s);
    locPagesLayout(page)->addWidget(SummaryViewer, 1);
    return page;
}

QWidget *TLocSettingsF::buildAlarmsPage()
{
    QWidget *page = locPagesPage(this);
    AlarmEnabledCh = locPagesCheck(page, u"Ενεργοποίηση Αυτόματων Ειδοποιήσεων"_s, u"AlarmEnabledCh"_s);
    auto *form = new QFormLayout;
    // The three boxes are created without entries, so their lists must be filled before an index
    // can be selected in them.
    AlarmUserCB = locPagesCombo(page, u"AlarmUserCB"_s);
    AlarmBeforeCB = locPagesCombo(page, u"AlarmBeforeCB"_s);
    AlarmPeriodCB = locPagesCombo(page, u"AlarmPeriodCB"_s);
    form->addRow(u"Ενέργειες για:"_s, AlarmUserCB);
    form->addRow(u"Ειδοποίηση:"_s, AlarmBeforeCB);
    form->addRow(u"Έλεγχος κάθε:"_s, AlarmPeriodCB);
    locPagesLayout(page)->addLayout(form);
    locPagesLayout(page)->addWidget(new QLabel(u"Είδη Ενεργειών (κανένα: όλα τα είδη):"_s, page));
    AlarmTypesL = new TOxalTextListBoxWBtn(page);
    AlarmTypesL->setObjectName(u"AlarmTypesL"_s);
    // The list owns its buttons; only their signs are set here. The hints that follow are given in
    // the same order: add, remove the selected one, remove all.
    AlarmTypesL->BtnAdd()->setText(u"+"_s);
    AlarmTypesL->BtnRem()->setText(u"−"_s);
    AlarmTypesL->BtnRemAll()->setText(u"×"_s);
    AlarmTypesL->SetBtnAllHint(u"Προσθήκη Είδους Ενέργειας"_s, u"Αφαίρεση του Επιλεγμένου"_s,
                               u"Αφαίρεση Όλων"_s);
    AlarmTypesL->setMinimumHeight(140);
    // The list takes the spare height of the page, hence no closing stretch. As the label above it
    // says, an empty list stands for all types and not for none.
    locPagesLayout(page)->addWidget(AlarmTypesL, 1);
    return page;
}
