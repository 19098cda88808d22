#include "Vell_GenSettingsF.h"

#include <Vell_OptionPages.h>

#include <Oxal_ButEdit.h>
#include <Oxal_Edit.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_NumEdit.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_WrappingToolBar.h>

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The row limits' labels; the customers' and opponents' cases share one line.
struct TGenPagesLimitLine
{
    const char16_t *label;
    QList<int> limits;
};

const TGenPagesLimitLine genPagesLimitLines[] = {
    {u"Γενικό Κατάλογο Υποθέσεων:", {0}},
    {u"Υποθέσεις στη κάρτα κάθε Πελάτη:", {1, 2}},
    {u"Kατάλογος Υποθέσεων Collection:", {3}},
    {u"Γενικό Κατάλογο Ενεργειών:", {4}},
    {u"Γενικό Κατάλογο Ενεργειών Περιόδου:", {5}},
    {u"Γενικό Κατάλογο Πελατών:", {6}},
    {u"Γενικό Κατάλογο Αντιδίκων:", {7}},
    {u"Γενικό Κατάλογο Εξωτ.Δικ, Δικ.Επ/τών κλπ:", {8}},
    {u"Γενικό Κατάλογο Συναλ/νων (από κοινού):", {9}},
};
constexpr int genPagesLimitCount = 10;

QWidget *genPagesPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    new QVBoxLayout(page);
    return page;
}

QVBoxLayout *genPagesLayout(QWidget *page)
{
    return static_cast<QVBoxLayout *>(page->layout());
}

QCheckBox *genPagesCheck(QWidget *parent, const QString &caption)
{
    auto *check = new TOxalCheckBox(caption, parent);
    genPagesLayout(parent)->addWidget(check);
    return check;
}

// A label whose "&&" shows as one "&", as the edit's buddy.
QLabel *genPagesBuddyLabel(const QString &caption, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

TOxalButEdit *genPagesFolderEdit(QWidget *parent)
{
    auto *edit = new TOxalButEdit(parent);
    edit->SetBtnCaption(u"..."_s);
    return edit;
}

} // namespace

void TVell_GenSettingsF::buildWidgets()
{
    auto *tools = new TOxalWrappingToolBar(this);
    EditL = tools->addAction(u"Έναρξη Μεταβολής"_s);
    EditL->setToolTip(u"Έναρξη Μεταβολής (F4)"_s);
    SaveL = tools->addAction(u"Αποθήκευση"_s);
    SaveL->setToolTip(u"Αποθήκευση (F12)"_s);
    GenTree = new QTreeWidget(this);
    GenTree->setHeaderHidden(true);
    HeaderL = new QLabel(this);
    Pages = new TOxalPageControl(this);
    Vell_LayOutOptionPages(*this, tools, GenTree, HeaderL, Pages,
                           {buildGP1(), buildGP2(), buildDOC1(), buildDOC2(), buildREQ(), buildOFF(), buildDEPT()});
    buildTree();
    resize(720, 460);
}

void TVell_GenSettingsF::buildTree()
{
    RootNode = new QTreeWidgetItem(GenTree, {u"Εφαρμογή"_s});
    QFont bold = RootNode->font(0);
    bold.setBold(true);
    RootNode->setFont(0, bold);
    const QStringList captions = {u"Σελίδα 1"_s,           u"Σελίδα 2"_s,          u"Έγγραφα 1η"_s,
                                  u"Έγγραφα 2η"_s,         u"Έλεγχος Πληρότητος"_s, u"Στοιχεία Κατόχου"_s,
                                  u"Τμήματα & Έλεγχος Πρόσβασης"_s};
    for (int page = 0; page < captions.size(); ++page) {
        auto *node = new QTreeWidgetItem(RootNode, {captions.at(page)});
        node->setData(0, Qt::UserRole, page);
        PageNodes.append(node);
    }
    GenTree->expandAll();
}

QWidget *TVell_GenSettingsF::buildGP1()
{
    QWidget *page = genPagesPage(this);
    OnlyCapsFNameCh = genPagesCheck(page, u"Χρήση ΜΟΝΟ κεφαλαίων χαρακτήρων στην Ονοματοδοσία των Εγγράφων"_s);
    AddYpKodCh = genPagesCheck(page, u"Πρόσθεση του ID υπόθεσης στα δημιουργούμενα ονόματα εγγράφων"_s);
    DisplayEdikInAllEcoCh = genPagesCheck(page, u"Εμφάνιση του Εξωτ.Δικηγ. σε όλες τις Κάρτες Οικονομικών Κινήσεων"_s);
    DisplayTimeInEcoCh = genPagesCheck(page, u"Εμφάνιση Απασχόλησης ΚΑΙ στις Οικονομικές Κινήσεις..."_s);
    SerialIDGroup = new QGroupBox(u"Χρήση && Συνεχόμενων ΑΑ για..."_s, page);
    SerialIDList = new TOxalCheckListBox(SerialIDGroup);
    SerialIDList->AddItem(u"Πελάτες"_s, 1);
    SerialIDList->AddItem(u"Αντιδίκους"_s, 2);
    (new QVBoxLayout(SerialIDGroup))->addWidget(SerialIDList);
    genPagesLayout(page)->addWidget(SerialIDGroup);
    genPagesLayout(page)->addStretch();
    return page;
}

QWidget *TVell_GenSettingsF::buildGP2()
{
    QWidget *page = genPagesPage(this);
    MaxRecsGroup = new QGroupBox(
        u"Μέγιστος Αριθμός Εγγραφών που θα μεταφερθούν στα GRID: (βάσει INI, γιά  όλους τους χεριστές)"_s, page);
    auto *grid = new QGridLayout(MaxRecsGroup);
    for (int i = 0; i < genPagesLimitCount; ++i) {
        auto *edit = new TOxalNumEdit(MaxRecsGroup);
        edit->SetDecimals(0);
        edit->SetAcceptNegatives(false);
        MaxRecsEds.append(edit);
    }
    int row = 0;
    for (const TGenPagesLimitLine &line : genPagesLimitLines) {
        grid->addWidget(new QLabel(QString::fromUtf16(line.label), MaxRecsGroup), row, 0);
        for (int column = 0; column < line.limits.size(); ++column)
            grid->addWidget(MaxRecsEds.at(line.limits.at(column)), row, column + 1);
        ++row;
    }
    grid->addWidget(new QLabel(u"(Για απεριόριστο αριθμό εγγραφών συμπληρώστε 0)"_s, MaxRecsGroup), row, 0, 1, 3);
    genPagesLayout(page)->addWidget(MaxRecsGroup);
    ReadMaxRecsFromDbCh = new TOxalHTMLCheckBox(page);
    ReadMaxRecsFromDbCh->SetCaption(
        u"O Mέγιστος Αριθμός Εγγραφών που θα μεταφερθούν στα GRID,\r\nκαθορίζεται βάσει Ρόλου & Χειριστή"_s);
    ReadMaxRecsFromDbCh->setMinimumHeight(36);
    genPagesLayout(page)->addWidget(ReadMaxRecsFromDbCh);
    genPagesLayout(page)->addStretch();
    return page;
}

QWidget *TVell_GenSettingsF::buildDOC1()
{
    QWidget *page = genPagesPage(this);
    DocFoldersList = new QListWidget(page);
    AddFolderB = new QPushButton(u"Προσθήκη..."_s, page);
    RemoveFolderB = new QPushButton(u"Αφαίρεση"_s, page);
    RemoveAllFoldersB = new QPushButton(u"Εκκαθάριση"_s, page);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {AddFolderB, RemoveFolderB, RemoveAllFoldersB})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *list = new QHBoxLayout;
    list->addWidget(DocFoldersList, 1);
    list->addLayout(buttons);
    genPagesLayout(page)->addLayout(list, 1);
    VirtualFolderEd = new QLineEdit(page);
    VirtualFolderEd->setToolTip(u"Πληκτρολογήστε έναν κατάλογο και πατήστε Enter"_s);
    genPagesLayout(page)->addWidget(VirtualFolderEd);
    NoNetworkUseCh = genPagesCheck(page, u"Δεν υφίσταται δικτυακή Χρήση"_s);
    UseSubFoldCh = genPagesCheck(page, u"Περιλαμβάνονται και οι υποκατάλογοι"_s);
    return page;
}

QWidget *TVell_GenSettingsF::buildDOC2()
{
    QWidget *page = genPagesPage(this);
    NewTokPathEd = genPagesFolderEdit(page);
    genPagesLayout(page)->addWidget(genPagesBuddyLabel(u"Κατάλογος καταχωρούμενων Αρχείων Τόκων"_s, NewTokPathEd->Edit(), page));
    genPagesLayout(page)->addWidget(NewTokPathEd);
    UseNewDocPathCh = genPagesCheck(page, u"Η δημιουργία νέου Εγγράφου να γίνεται στον εξής κατάλογο:"_s);
    NewDocPathEd = genPagesFolderEdit(page);
    genPagesLayout(page)->addWidget(NewDocPathEd);
    UseNewDocPathSubCh = genPagesCheck(page, u"Να επιτρέπονται και οι υποκατάλογοι του..."_s);
    NewDDEmailPathEd = genPagesFolderEdit(page);
    genPagesLayout(page)->addWidget(
        genPagesBuddyLabel(u"Κατάλογος Νεο-Συσχετιζόμενων Email με Drag && Drop:"_s, NewDDEmailPathEd->Edit(), page));
    genPagesLayout(page)->addWidget(NewDDEmailPathEd);
    genPagesLayout(page)->addStretch();
    return page;
}

QWidget *TVell_GenSettingsF::buildREQ()
{
    QWidget *page = genPagesPage(this);
    auto *caseGroup = new QGroupBox(u"Κάρτα Υπόθεσης"_s, page);
    new QVBoxLayout(caseGroup);
    CaseUserCh = genPagesCheck(caseGroup, u"Χειριστής(ές) Δικηγόρος(οι)"_s);
    CaseDeptCh = genPagesCheck(caseGroup, u"Τμήμα Υπόθεσης"_s);
    CaseCategCh = genPagesCheck(caseGroup, u"Βασική Κατηγ/ση Υπόθεσης"_s);
    CaseBegDateCh = genPagesCheck(caseGroup, u"Ημερ.Έναρξης Υπόθεσης"_s);
    auto *custGroup = new QGroupBox(u"Κάρτα Πελάτη:"_s, page);
    new QVBoxLayout(custGroup);
    CustTaxIDCh = genPagesCheck(custGroup, u"ΑΦΜ"_s);
    genPagesLayout(page)->addWidget(caseGroup);
    genPagesLayout(page)->addWidget(custGroup);
    genPagesLayout(page)->addStretch();
    return page;
}

QWidget *TVell_GenSettingsF::buildOFF()
{
    QWidget *page = genPagesPage(this);
    OfficeNameMemo = new TOxalMemo(page);
    OfficeKindEd = new TOxalEdit(page);
    genPagesLayout(page)->addWidget(new QLabel(u"Περιγραφή Γραφείου / Υπηρεσίας"_s, page));
    genPagesLayout(page)->addWidget(OfficeNameMemo, 1);
    genPagesLayout(page)->addWidget(new QLabel(u"Γραφείο, Υπηρεσία κ.ο.κ."_s, page));
    genPagesLayout(page)->addWidget(OfficeKindEd);
    return page;
}

QWidget *TVell_GenSettingsF::buildDEPT()
{
    QWidget *page = genPagesPage(this);
    DeptAccessCh = new TOxalHTMLCheckBox(page);
    DeptAccessCh->SetCaption(u"Ενεργοποίησις του Ελέγχου Πρόσβασης βάσει Τμημάτων\r\n</b>(Εννοείται ότι η Ρύθμιση "
                             "αφορά ΣΥΝΟΛΙΚΑ την εφαρμογή)"_s);
    DeptAccessCh->setMinimumHeight(36);
    genPagesLayout(page)->addWidget(DeptAccessCh);
    genPagesLayout(page)->addStretch();
    return page;
}
