#include "Vell_EditTempl.h"

#include "Vell_DocumentsKinds.h"
#include "Vell_MarginTextEdit.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_FileLib.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString UnsavedQuestion =
    u"Πιθανόν έχετε προβεί σε αλλαγές!\rΑν κλείσετε το παράθυρο δεν θα καταγραφούν!"_s;
const QString FileErrorText = u"Σφάλμα στο αρχείο<br><b>%1</b><br>%2"_s;

void showFileError(const QFile &file)
{
    OxalInfoMessage(FileErrorText.arg(OxalHTMLEscape(file.fileName()), OxalHTMLEscape(file.errorString())));
}

} // namespace

QString Vell_TemplateCatalogue(int index)
{
    if (!Appl_Info || !Appl_Info->FilesInfo)
        return {};
    const TFiles_Info &files = *Appl_Info->FilesInfo;
    const QString userFolder = u"UserDefined/"_s + Oxal_IncludeTrailingBackslash(files.Templ_UserSubFolder);
    switch (index) {
    case 0:
        return files.RtfTempl_Path + userFolder + u"UserTempl.ini"_s;
    case 1:
        return files.XLSTempl_Path + userFolder + u"UserTemplxls.ini"_s;
    case 2:
        return files.RtfTempl_Path + u"ApplDefined/ApplTempl.ini"_s;
    case 3:
        return files.XLSTempl_Path + u"ApplDefined/ApplTemplxls.ini"_s;
    default:
        return {};
    }
}

TOxalEditTemplF::TOxalEditTemplF(QWidget *parent)
    : TVell_FormF(parent)
    , TB(new QTabBar(this))
    , PM1(new TVell_MarginTextEdit(MarginColumn, this))
    , OkB(new QPushButton(u"Καταχώρηση"_s, this))
    , SB(new TOxalHTMLSBar(this))
{
    IniSection = u"TEMPLATE_EDIT"_s;
    TB->setObjectName(u"TB"_s);
    TB->setDocumentMode(true);
    TB->addTab(u"Πρότυπα Word"_s);
    TB->addTab(u"Πρότυπα Excel"_s);
    PM1->setObjectName(u"PM1"_s);
    OkB->setObjectName(u"OkB"_s);
    OkB->setVisible(false);
    SB->setObjectName(u"SB"_s);
    SB->SetSimplePanel(true);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(TB);
    top->addStretch();
    top->addWidget(OkB);
    layout->addLayout(top);
    layout->addWidget(PM1, 1);
    layout->addWidget(SB);
    resize(640, 480);
    connect(PM1, &QPlainTextEdit::textChanged, this, &TOxalEditTemplF::PM1Change);
    connect(TB, &QTabBar::currentChanged, this, &TOxalEditTemplF::TBChange);
    connect(OkB, &QPushButton::clicked, this, &TOxalEditTemplF::OkBClick);
}

bool TOxalEditTemplF::Load_Ini(int index)
{
    QFile file(Vell_TemplateCatalogue(index));
    if (!file.open(QIODevice::ReadOnly)) {
        showFileError(file);
        // A catalogue that was never stored starts empty, so that storing
        // it makes the file; one that exists but cannot be read is left
        // alone.
        if (file.fileName().isEmpty() || file.exists())
            return false;
        showCatalogue(index, file.fileName(), QString());
        return true;
    }
    showCatalogue(index, file.fileName(), QString::fromUtf8(file.readAll()));
    return true;
}

void TOxalEditTemplF::showCatalogue(int index, const QString &fileName, const QString &text)
{
    ifile = fileName;
    {
        const QSignalBlocker quiet(PM1);
        PM1->setPlainText(text);
    }
    SB->SetSimpleText(u"   "_s + ifile);
    if (index < TB->count())
        m_loadedTab = index;
    is_changed = false;
    Update_Caption();
}

void TOxalEditTemplF::Update_Caption()
{
    TVell_FormF::Update_Caption();
    OkB->setVisible(is_changed);
}

void TOxalEditTemplF::PM1Change()
{
    if (is_changed)
        return;
    is_changed = true;
    Update_Caption();
}

void TOxalEditTemplF::OkBClick()
{
    QFile file(ifile);
    QDir().mkpath(QFileInfo(ifile).path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(PM1->toPlainText().toUtf8()) < 0) {
        showFileError(file);
        return;
    }
    is_changed = false;
    Update_Caption();
}

// A tab bar tells of a change only after it, so a refused change is undone.
void TOxalEditTemplF::TBChange(int index)
{
    const bool leave = !is_changed
        || OxalMessageDlg(UnsavedQuestion, mkQuestion, {OxalCap_Yes, OxalCap_Cancel}, 2) == 1;
    if (leave && Load_Ini(index))
        return;
    const QSignalBlocker quiet(TB);
    TB->setCurrentIndex(m_loadedTab);
}

void TOxalEditTemplF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowEditTempl(int catalogue)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(VellKind_EditTempl, 0, open))
        return;
    auto *editor = TOxalFormF::CreateMDI<TOxalEditTemplF>(VellKind_EditTempl, 0, false, false);
    if (!editor)
        return;
    editor->SetBasCaption(u"Επεξεργασία Περιγραφής Προτύπων"_s);
    editor->ReadPosSize_FromIni();
    {
        const QSignalBlocker quiet(editor->TB);
        editor->TB->setCurrentIndex(catalogue == TOxalEditTemplF::ExcelCatalogue ? 1 : 0);
    }
    editor->Load_Ini(catalogue);
    editor->show();
}
