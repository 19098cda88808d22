/*
 * Builds the window in which one text is prepared for sending to many receivers, and keeps its
 * choices between sessions. The constructor creates and connects the widgets; Init_Form then fills
 * the combo boxes, which must happen before LoadFromLocalIni selects entries in them. Load and
 * save work on the same keys, with the numbers attached to the combo entries as stored values. The
 * preview is fed by TextCBChange from one of the two text memos, depending on the chosen kind of
 * text. The sending itself is not done here: the class offers the actions, the settings dialog and
 * the notes page for it.
 */
#include "Oxal_SendEmails.h"

#include "Oxal_EmailPreview.h"
#include "Oxal_EmailSettings.h"

#include <Oxal_ApplLib.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_StatusProgress.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindowAction.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const QString TOxalSendEmailF::DefaultPlainTextFile = u"EmailAsciiText.txt"_s;

namespace {

// Names the widget as it is created, so that it can be used directly in the constructor's
// initializer list.
TOxalComboBox *sendCombo(QWidget *owner, const char *name)
{
    auto *combo = new TOxalComboBox(owner);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

QPlainTextEdit *sendMemo(QWidget *owner, const char *name)
{
    auto *memo = new QPlainTextEdit(owner);
    memo->setObjectName(QString::fromLatin1(name));
    return memo;
}

// A missing or unreadable file and an empty name all give an empty text; callers cannot tell these
// from an empty file.
QString fileText(const QString &fileName)
{
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

// Members are initialized in the order the header declares them. Pages must stay declared ahead of
// the memos and HV1, which take it as their parent.
TOxalSendEmailF::TOxalSendEmailF(QWidget *parent)
    : TOxalFormF(parent)
    , ToolBar(new TOxalWrappingToolBar(this))
    , SubjectEd(new QLineEdit(this))
    , BlockCB(sendCombo(this, "BlockCB"))
    , BlockKindCB(sendCombo(this, "BlockKindCB"))
    , TextCB(sendCombo(this, "TextCB"))
    , LB(new TOxalTextListBoxWBtn(this))
    , Pages(new QTabWidget(this))
    , Textmemo(sendMemo(Pages, "Textmemo"))
    , ClearTextB(new QPushButton(u"CLR"_s, this))
    , HTMLMemo(sendMemo(Pages, "HTMLMemo"))
    , HV1(new TOxalEmailPreview(Pages))
    , ErrMemo(sendMemo(Pages, "ErrMemo"))
    , SBar(new TOxalHTMLSBar(this))
    , DoSend2OL(Oxal_NewWindowAction(this, "DoSend2OL", u"Μεταφορά"_s))
    , DoBreakL(Oxal_NewWindowAction(this, "DoBreakL", u"Διακοπή Εξαγωγής"_s))
    , DoExitL(Oxal_NewWindowAction(this, "DoExitL", u"Κλείσιμο Παραθύρου"_s))
    , DoSendDirectL(Oxal_NewWindowAction(this, "DoSendDirectL", u"Αποστολή Απευθείας"_s))
    , DoSettingsL(Oxal_NewWindowAction(this, "DoSettingsL", u"Ρυθμίσεις"_s))
    , DoTestL(Oxal_NewWindowAction(this, "DoTestL", u"Δοκιμαστική Αποστολή"_s))
    , DoSelectHTML(Oxal_NewWindowAction(this, "DoSelectHTML", u"Επιλογή HTML"_s))
    , DoSaveL(Oxal_NewWindowAction(this, "DoSaveL", u"Καταγραφή Ρυθμίσεων"_s))
{
    SubjectEd->setObjectName(u"SubjectEd"_s);
    LB->setObjectName(u"LB"_s);
    Pages->setObjectName(u"Pages"_s);
    HV1->setObjectName(u"HV1"_s);
    SBar->setObjectName(u"SBar"_s);
    HTMLMemo->setReadOnly(true);
    ErrMemo->setReadOnly(true);
    // Stays disabled until code outside this class enables it.
    DoSend2OL->setEnabled(false);
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(DoSelectHTML, &QAction::triggered, this, &TOxalSendEmailF::DoSelectHTMLExecute);
    connect(ClearTextB, &QPushButton::clicked, Textmemo, &QPlainTextEdit::clear);
    // The combo boxes are connected before they are filled, so filling them may already run these
    // handlers; the widgets they touch exist by then.
    connect(TextCB, &QComboBox::currentIndexChanged, this, &TOxalSendEmailF::TextCBChange);
    connect(BlockCB, &QComboBox::currentIndexChanged, this, &TOxalSendEmailF::BlockCBChange);
    buildLayout();
    resize(900, 640);
}

QWidget *TOxalSendEmailF::choicesPanel()
{
    auto *panel = new QWidget(this);
    auto *choices = new QFormLayout(panel);
    choices->setContentsMargins(0, 0, 0, 0);
    choices->addRow(u"Θέμα:"_s, SubjectEd);
    auto *grouping = new QHBoxLayout;
    grouping->addWidget(BlockCB);
    grouping->addWidget(BlockKindCB);
    grouping->addWidget(TextCB);
    choices->addRow(u"Αποστολή:"_s, grouping);
    LB->setMinimumHeight(80);
    choices->addRow(u"Συνημμένα:"_s, LB);
    return panel;
}

// The layouts take over the widgets placed in them: ClearTextB, created as a child of the window,
// becomes a child of the plain text page.
void TOxalSendEmailF::buildLayout()
{
    auto *plainPage = new QWidget(Pages);
    auto *plain = new QVBoxLayout(plainPage);
    plain->addWidget(Textmemo, 1);
    plain->addWidget(ClearTextB, 0, Qt::AlignLeft);
    auto *previewPage = new QWidget(Pages);
    auto *preview = new QVBoxLayout(previewPage);
    preview->addWidget(new QLabel(u" Κείμενο όπως θα αποσταλεί:"_s, previewPage));
    preview->addWidget(HV1, 1);
    // The tabs must be added in the order of TPage, because AddSendNote brings the notes forward
    // by NotesPage, which is index 3.
    Pages->addTab(plainPage, u"Συμπλήρωση απλού κειμένου "_s);
    Pages->addTab(HTMLMemo, u"HTML"_s);
    Pages->addTab(previewPage, u"Παράμετροι"_s);
    Pages->addTab(ErrMemo, u"Παρατηρήσεις Αποστολής"_s);
    // The order of the panels gives their numbers: this one is ProgressInfoPanel, 0, and the next
    // ProgressPanel, 1.
    TOxalHTMLStatusPanel *info = SBar->Panels().Add();
    info->SetWidth(260);
    TOxalHTMLStatusPanel *progress = SBar->Panels().Add();
    progress->SetWidth(200);
    progress->SetStyle(psProgress);
    Init_StatusProgressPanel(progress);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(choicesPanel());
    layout->addWidget(Pages, 1);
    layout->addWidget(SBar);
}

void TOxalSendEmailF::fillChoices()
{
    // Cleared first so that a second Init_Form does not double the entries. The numbers are what
    // the settings store and the handlers compare, so they must not be renumbered; captions and
    // order may change.
    BlockCB->clear();
    BlockCB->AddItem(u"Ανά Αποδέκτη"_s, 1);
    BlockCB->AddItem(u"Ανά Ομάδες"_s, 2);
    BlockKindCB->clear();
    BlockKindCB->AddItem(u"Απευθείας αποδέκτες"_s, 1);
    BlockKindCB->AddItem(u"Αποδέκτες Κοινοποίησης"_s, 2);
    BlockKindCB->AddItem(u"Αποδέκτες Ιδιαίτερης Κοιν/σης"_s, 3);
    TextCB->clear();
    // The order differs from the numbers: plain text comes first in the list but is 2, and HTML is
    // 1.
    TextCB->AddItem(u"Απλό Κείμενο"_s, 2);
    TextCB->AddItem(u"Επιλεγμένο HTML Κείμενο"_s, 1);
}

void TOxalSendEmailF::Init_Form()
{
    for (QAction *action : {DoBreakL, DoSaveL}) {
        action->setVisible(false);
        action->setEnabled(false);
    }
    fillChoices();
    LB->OnListBoxButtonClicked = [this](QObject *, int, int button) { LBListBoxButtonClicked(button); };
    LB->SetBtnAllAutoClick();
}

// The folder and the name are joined without a separator, so Private_Path has to end in one:
// "Private/" gives "Private/EmailAsciiText.txt". Without application info the name is relative to
// the working directory.
QString TOxalSendEmailF::PlainTextFileName() const
{
    const QString folder = Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path : QString();
    return folder + (ASCIITextFN.isEmpty() ? DefaultPlainTextFile : ASCIITextFN);
}

void TOxalSendEmailF::LoadFromLocalIni()
{
    // Without stored settings the window starts with 3, blind copy, 2, groups, and 1, HTML text.
    BlockKindCB->SelectByObjAsInt(IniReadInteger(u"BlockKind"_s, 3), true);
    BlockCB->SelectByObjAsInt(IniReadInteger(u"SendBlock"_s, 2), true);
    TextCB->SelectByObjAsInt(IniReadInteger(u"TextKind"_s, 1), true);
    // Read before the text is loaded, since PlainTextFileName depends on it.
    ASCIITextFN = IniReadString(u"ASCIITextFN"_s, QString());
    LoadedHTMLFN = IniReadString(u"LoadedHTMLFN"_s, QString());
    Textmemo->setPlainText(fileText(PlainTextFileName()));
    HTMLMemo->setPlainText(fileText(LoadedHTMLFN));
    HV1->SetLetterFolder(LoadedHTMLFN.isEmpty() ? QString() : QFileInfo(LoadedHTMLFN).absolutePath());
    SubjectEd->setText(IniReadString(u"SubjectEd"_s, QString()));
    QStringList files;
    IniReadSection(IniSection + u"_FILES"_s, files);
    LB->ListBox()->clear();
    LB->ListBox()->addItems(files);
    // Called directly because selecting the entry that is already current emits no change, and
    // BlockKindCB would keep an outdated state.
    BlockCBChange();
}

void TOxalSendEmailF::Save2LocalIni()
{
    IniWriteInteger(u"BlockKind"_s, BlockKindCB->ObjSelectedAsInt());
    IniWriteInteger(u"SendBlock"_s, BlockCB->ObjSelectedAsInt());
    IniWriteInteger(u"TextKind"_s, TextCB->ObjSelectedAsInt());
    IniWriteString(u"ASCIITextFN"_s, ASCIITextFN);
    IniWriteString(u"LoadedHTMLFN"_s, LoadedHTMLFN);
    IniWriteString(u"SubjectEd"_s, SubjectEd->text());
    QStringList files;
    for (int i = 0; i < LB->ListBox()->count(); ++i)
        files.append(LB->ListBox()->item(i)->text());
    IniWriteSection(IniSection + u"_FILES"_s, files);
    // QSaveFile writes to a temporary file and commit puts it in place of the old one, so a write
    // that breaks off leaves the previous text intact. UTF-8 matches what fileText reads.
    QSaveFile file(PlainTextFileName());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(Textmemo->toPlainText().toUtf8());
        file.commit();
    }
}

void TOxalSendEmailF::DoSelectHTMLExecute()
{
    TOxalFileDialog dialog;
    dialog.Kind = dkOpen;
    dialog.Filter = u"HTML Files|*.html;*.htm"_s;
    dialog.Options = ofHideReadOnly | ofFileMustExist;
    if (Oxal_RunFileDialog(dialog, this))
        Load_HTMLFiles(dialog.FileName);
}

// The absolute path is remembered, so the file is found again from another working directory. The
// memo is filled before TextCBChange, which reads the HTML from there; with plain text chosen the
// preview is left alone.
void TOxalSendEmailF::Load_HTMLFiles(const QString &FileName)
{
    const QFileInfo info(FileName);
    HTMLMemo->setPlainText(fileText(FileName));
    LoadedHTMLFN = info.absoluteFilePath();
    HV1->SetLetterFolder(info.absolutePath());
    if (TextCB->ObjSelectedAsInt() == 1)
        TextCBChange();
}

void TOxalSendEmailF::TextCBChange()
{
    if (TextCB->ObjSelectedAsInt() == 1)
        HV1->setHtml(HTMLMemo->toPlainText());
    else
        HV1->setHtml(Textmemo->toPlainText().replace(u'\n', u"<br>"_s));
}

// The kind of receiver can be chosen only for groups: SendBlock 2 enables the box, 1 disables it.
void TOxalSendEmailF::BlockCBChange()
{
    BlockKindCB->setEnabled(BlockCB->ObjSelectedAsInt() == 2);
}

// Adds one file per call, at the end of the list; a cancelled dialog adds nothing.
void TOxalSendEmailF::addAttachment()
{
    TOxalFileDialog dialog;
    dialog.Kind = dkOpen;
    dialog.Filter = u"Όλα τα Αρχεία|*.*"_s;
    dialog.Options = ofHideReadOnly | ofFileMustExist;
    if (Oxal_RunFileDialog(dialog, this))
        LB->ListBox()->addItem(dialog.FileName);
}

// Button 1 adds a file, 2 removes the selected entries and 3 removes all; other numbers do
// nothing.
void TOxalSendEmailF::LBListBoxButtonClicked(int BtnIntValue)
{
    if (BtnIntValue == 1)
        addAttachment();
    else if (BtnIntValue == 2)
        LB->RemSelected(QString());
    else if (BtnIntValue == 3)
        LB->RemAll(QString());
}

// The dialog gets this window and the caller's job by reference. False also when the dialog could
// not be created.
bool TOxalSendEmailF::Edit_EmailSettings(TOxalEmailInfo &AInfo, const QString &ACaption)
{
    auto *dialog = TOxalFormF::CreateSDI<TEmailSettF>(TEmailSettF::WindowKind, 0, false);
    if (!dialog)
        return false;
    dialog->AForm = this;
    dialog->SetBasCaption(ACaption.isEmpty() ? TEmailSettF::DefaultCaption : ACaption);
    dialog->HelpContext = TEmailSettF::HelpTopic;
    dialog->ShowInfo(AInfo);
    return dialog->ShowModal() == TEmailSettF::ResultOk;
}

void TOxalSendEmailF::AddSendNote(const QString &line)
{
    ErrMemo->appendPlainText(line);
    Pages->setCurrentIndex(NotesPage);
}
