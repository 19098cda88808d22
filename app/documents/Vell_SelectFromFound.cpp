/*
 * Shows a modal window with the folders of the last file search and returns the one the user
 * chooses. Vell_SelectFromFound reads the folders from the globals form, has init_Form fill the
 * window and copies Back_Res while the window closes. Back_Res and ModalResult carry the answer:
 * the closing buttons set both before CloseWindow, and FormClose turns whatever is not ResultOk
 * into an abort with an empty folder. ShowFullName selects a row if none is selected and writes
 * the full path, so choosing a folder and opening a file both call it first.
 */
#include "Vell_SelectFromFound.h"

#include "Vell_OpenRelatedFile.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_MessageHook.h>
#include <VellGlobals.h>

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPlainTextEdit *foundMemo(const QString &name, QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setMaximumHeight(48);
    return memo;
}

QPushButton *foundButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QWidget *foundPanel(const QString &name, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

// An empty folder would come out as "/", so ShowFullName tests for that first. Both "/srv/a" and
// "/srv/a/" give "/srv/a/".
QString foundWithSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

// Members are initialised in the order the header declares them, so each panel must stay declared
// before the widgets that take it as their parent.
TSelectFromFoundF::TSelectFromFoundF(QWidget *parent)
    : TVell_FormF(parent)
    , TopPanel(foundPanel(u"TopPanel"_s, this))
    , WantedEd(foundMemo(u"WantedEd"_s, TopPanel))
    , Listpanel(foundPanel(u"Listpanel"_s, this))
    , InfoLab(new QLabel(Listpanel))
    , MultiLab(new TOxalHTMLabel(Listpanel))
    , LB1(new QListWidget(Listpanel))
    , FullPanel(foundPanel(u"FullPanel"_s, Listpanel))
    , FullFNameEd(foundMemo(u"FullFNameEd"_s, FullPanel))
    , ActPanel(foundPanel(u"ActPanel"_s, this))
    , OKB(foundButton(u"OKB"_s, u"Επιλογή"_s, ActPanel))
    , OxalBitBtn1(foundButton(u"OxalBitBtn1"_s, u"Άκυρο"_s, ActPanel))
    , ShowB(foundButton(u"ShowB"_s, u"Εμφάνιση Αρχείου"_s, ActPanel))
    , OxalBitBtn2(foundButton(u"OxalBitBtn2"_s, u"Άνοιγμα Καταλόγου"_s, ActPanel))
{
    // The window frees itself after closing, so a caller must take Back_Res before ShowModal
    // returns.
    bool_FreeAfterUse = true;
    InfoLab->setObjectName(u"InfoLab"_s);
    MultiLab->setObjectName(u"MultiLab"_s);
    LB1->setObjectName(u"LB1"_s);
    OKB->setDefault(true);
    ShowB->setToolTip(u"Απλώς ανοίγει το αρχείο που βρίσκεται <br>στον επιλεγμένο κατάλογο"_s);
    auto *top = new QHBoxLayout(TopPanel);
    top->addWidget(new QLabel(u"Αναζητούμενο  Αρχείο: "_s, TopPanel));
    top->addWidget(WantedEd, 1);
    auto *full = new QHBoxLayout(FullPanel);
    full->addWidget(new QLabel(u"Επιλεγμένος Κατάλογος + Αρχείο:"_s, FullPanel));
    full->addWidget(FullFNameEd, 1);
    auto *list = new QVBoxLayout(Listpanel);
    list->addWidget(InfoLab);
    list->addWidget(MultiLab);
    list->addWidget(LB1, 1);
    list->addWidget(FullPanel);
    auto *actions = new QHBoxLayout(ActPanel);
    actions->addWidget(ShowB);
    actions->addWidget(OxalBitBtn2);
    actions->addStretch(1);
    actions->addWidget(OKB);
    actions->addWidget(OxalBitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TopPanel);
    layout->addWidget(Listpanel, 1);
    layout->addWidget(ActPanel);
    connect(LB1, &QListWidget::itemClicked, this, &TSelectFromFoundF::LB1Click);
    // A double click also makes its row current, so OKBClick reads the folder that was clicked.
    connect(LB1, &QListWidget::itemDoubleClicked, this, &TSelectFromFoundF::OKBClick);
    connect(OKB, &QPushButton::clicked, this, &TSelectFromFoundF::OKBClick);
    connect(ShowB, &QPushButton::clicked, this, &TSelectFromFoundF::ShowBClick);
    connect(OxalBitBtn1, &QPushButton::clicked, this, &TSelectFromFoundF::OxalBitBtn1Click);
    connect(OxalBitBtn2, &QPushButton::clicked, this, &TSelectFromFoundF::OxalBitBtn2Click);
    resize(620, 360);
}

// Needs a single call per window, before it is shown: addItems appends, so a second call would add
// its folders to the first ones. An empty list takes the same branch as several folders.
void TSelectFromFoundF::init_Form(const QString &Name, const QString &Companion, const QStringList &Folders)
{
    fname = Name;
    AS2 = Companion;
    WantedEd->setPlainText(Name);
    LB1->addItems(Folders);
    if (Folders.size() == 1) {
        IniSection = u"SHOW_FILE_FOUND"_s;
        MultiLab->hide();
        SetBasCaption(u"Ενημέρωση για το πού βρέθηκε το αναζητούμενο αρχείο..."_s);
        InfoLab->setText(u"O Κατάλογος όπου βρέθηκε αρχείο με το αναζητούμενο όνομα"_s);
        // The list has no share in this sum and gets only what is left over. With hints of 50, 50,
        // 40 and 15 the height is 50 + 50 + 40 + 15 + 45 = 200.
        resize(width(), TopPanel->sizeHint().height() + FullPanel->sizeHint().height()
                            + ActPanel->sizeHint().height() + InfoLab->sizeHint().height() + 45);
    } else {
        IniSection = u"SELECT_FROM_MULTIFOUND"_s;
        MultiLab->SetHTMLText(
            {u"Επιλέξτε αυτόν που θέλετε με διπλό κλικ του mouse πάνω του, ή επιλέγοντας τον και κάνοντας κλικ στο "
             "<b>Επιλογή</b><br>Αν θέλετε να ανοίξετε κάποια απο τα αρχεία πριν αποφασίσετε, επιλέγξτε τον "
             "επιθυμητό κατάλογο καὶ κάντε κλικ στὸ <b>Εμφάνιση Αρχείου</b>"_s});
        SetBasCaption(u"Επιλογή Αναζητούμενου Αρχείου μεταξύ Συνωνύμων σε διαφορετικούς φακέλους"_s);
        InfoLab->setText(u"Οι κατάλογοι όπου βρέθηκαν αρχεία συνώνυμα με το αναζητούμενο:"_s);
    }
    // IniSection must be set by now, since the one-folder notice and the choice keep their
    // position and size in separate sections.
    ReadPosSize_FromIni();
    ShowFullName();
}

QString TSelectFromFoundF::selectedFolder() const
{
    const QListWidgetItem *item = LB1->currentItem();
    return item ? item->text() : QString();
}

void TSelectFromFoundF::ShowFullName()
{
    if (!LB1->currentItem() && LB1->count() > 0)
        LB1->setCurrentRow(0);
    const QString folder = selectedFolder();
    // Folder "/srv/a" with fname "b.rtf" shows "/srv/a/b.rtf"; with no folder the text is emptied.
    FullFNameEd->setPlainText(folder.isEmpty() ? QString() : foundWithSlash(folder) + fname);
}

void TSelectFromFoundF::LB1Click()
{
    ShowFullName();
}

void TSelectFromFoundF::OKBClick()
{
    ShowFullName();
    // Only the folder goes back, without fname. It and ModalResult are set before CloseWindow
    // because FormClose clears Back_Res unless it finds ResultOk.
    Back_Res = selectedFolder();
    ModalResult = ResultOk;
    CloseWindow();
}

// Leaves the window open, so several files can be looked at before one is chosen.
void TSelectFromFoundF::ShowBClick()
{
    ShowFullName();
    Vell_OpenFileInFolder(fname, selectedFolder(), AS2);
}

void TSelectFromFoundF::OxalBitBtn1Click()
{
    Back_Res.clear();
    ModalResult = ResultAbort;
    CloseWindow();
}

void TSelectFromFoundF::OxalBitBtn2Click()
{
    const QString folder = selectedFolder();
    if (QDir(folder).exists())
        Oxal_OpenLocalFile(folder);
    else
        OxalMessageDlg(u"Ο φάκελος <b>%1</b><br>δεν υπάρχει!!!"_s.arg(OxalHTMLEscape(folder)), mkStop, {u"Ά&κυρο"_s},
                       1);
}

void TSelectFromFoundF::FormClose(TOxalCloseAction &Action)
{
    // A close that did not come from OKBClick, such as one from the window's frame, ends as a
    // cancel and returns no folder.
    if (ModalResult != ResultOk) {
        ModalResult = ResultAbort;
        Back_Res.clear();
    }
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

QString Vell_SelectFromFound(const QString &Name, const QString &Companion)
{
    const TVellGlobF *globals = Vell_GlobalsForm();
    const QStringList folders = globals ? globals->FilesSH.Strings() : QStringList();
    auto *picker = TOxalFormF::CreateSDI<TSelectFromFoundF>(TSelectFromFoundF::WindowKind, 0, false);
    if (!picker)
        return {};
    picker->init_Form(Name, Companion, folders);
    QString chosen;
    // The window frees itself on closing: its answer is copied while it closes.
    QObject::connect(picker, &TOxalFormF::closedForModal, picker, [picker, &chosen] { chosen = picker->Back_Res; });
    // The picker may be gone once ShowModal returns, so only the local copy is read from here on.
    // The connection has to be made before this call, which does not return until the window has
    // closed.
    if (picker->ShowModal() != TSelectFromFoundF::ResultOk)
        return {};
    return chosen;
}
