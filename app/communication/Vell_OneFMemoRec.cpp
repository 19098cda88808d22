/*
 * Carries a record's text between a query column and the rich-text editor, as RTF or as plain
 * text. The constructor stacks the editor, a hidden plain-text memo and the status bar. Both
 * loaders return early on an empty column, so a card that needs a blank page calls New_RV first.
 * The storing steps read the editor's document and leave it as it is.
 */
#include "Vell_OneFMemoRec.h"

#include <Ek_FieldRtf.h>
#include <Ek_RichText.h>
#include <Oxal_ClientParamByName.h>
#include <Oxal_Field.h>
#include <Oxal_FormattedEdit.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <VellGlobals.h>

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QVBoxLayout>

#include <exception>

namespace {

// A blob's bytes are decoded as UTF-8; other column types give their own string.
QString columnText(const TOxalField &field)
{
    return field.type() == TOxalFieldType::Blob ? QString::fromUtf8(field.asBytes()) : field.asString();
}

} // namespace

// Editor is declared first in the class, so it exists when the later members bind to it. FontName,
// FontSize and Ignore_Memo_Changes are references into the editor: setting one here sets the
// editor's own.
TOneFMemoRecF::TOneFMemoRecF(QWidget *parent)
    : TVell_OneRecF(parent),
      Editor(new TOxalFormattedEdit(ClientArea())),
      rve(Editor->rve),
      cmbFont(Editor->cmbFont),
      cmbFontSize(Editor->cmbFontSize),
      FontName(Editor->FontName),
      FontSize(Editor->FontSize),
      Ignore_Memo_Changes(Editor->Ignore_Memo_Changes),
      TextMemo(new QPlainTextEdit(ClientArea())),
      SBar(new TOxalHTMLSBar(ClientArea()))
{
    TextMemo->setObjectName(QStringLiteral("TextMemo"));
    TextMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    TextMemo->hide();
    SBar->setObjectName(QStringLiteral("SBar"));
    SBar->Panels().Add()->SetWidth(200);
    SBar->Panels().Add()->SetWidth(50);
    if (TVellGlobF *globals = Vell_GlobalsForm())
        Editor->SetImages(globals->EditIm);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Editor, 1);
    layout->addWidget(TextMemo);
    layout->addWidget(SBar);
    setFocusProxy(rve);
}

TOneFMemoRecF::~TOneFMemoRecF() = default;

void TOneFMemoRecF::Init_Form_Edit()
{
    Editor->FillFontNames();
    New_RV();
}

// The margin and background belong to the document, so they are put back before each new or RTF
// text is placed in it.
void TOneFMemoRecF::prepareForText()
{
    QTextDocument &document = *rve->document();
    document.setDocumentMargin(TextMargin);
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    root.clearBackground();
    document.rootFrame()->setFrameFormat(root);
}

void TOneFMemoRecF::New_RV()
{
    SBar->Panels().Items(0)->SetText(QString());
    prepareForText();
    Editor->Clear();
}

void TOneFMemoRecF::Get_Rtf_From_BlobField(TOxalKbmClientQuery &query, const QString &fieldName)
{
    const QByteArray rtf = Ek_FieldRtf(query.fieldByName(fieldName));
    if (rtf.isEmpty())
        return;
    prepareForText();
    QString refusal;
    if (!Ek_RtfToDocument(rtf, *rve->document(), &refusal))
        OxalMessageDlg(QStringLiteral("Το μορφοποιημένο κείμενο δεν διαβάστηκε:<br>%1").arg(refusal), mkWarning,
                       {Oxal_MsgOKCaption()}, 1);
    Editor->FollowCaret();
}

void TOneFMemoRecF::Set_RTF_To_BlobField(TOxalKbmClientQuery &query, const QString &fieldName)
{
    Ek_SetFieldRtf(query.fieldByName(fieldName), Ek_DocumentToRtf(*rve->document()));
}

// The parameter gets what TextMemo holds, so memo and query carry the same text. An exception on
// the way also ends as false.
bool TOneFMemoRecF::Set_RVText_ToMemo(TOxalKbmClientQuery &query, const QString &name, bool searchable)
{
    try {
        TextMemo->clear();
        QStringList lines = Ek_DocumentPlainText(*rve->document()).split(QLatin1Char('\n'));
        if (searchable)
            for (QString &line : lines)
                line = Uni_UpperCase(line);
        TextMemo->setPlainText(lines.join(QLatin1Char('\n')));
        return Oxal_SetClientParamByName(query, name, TextMemo->toPlainText());
    } catch (const std::exception &) {
        return false;
    }
}

void TOneFMemoRecF::Get_Text_From_BlobField(TOxalKbmClientQuery &query, const QString &fieldName)
{
    QString text = columnText(query.fieldByName(fieldName));
    if (text.isEmpty())
        return;
    // With the carriage returns gone, "a\r\nb" splits into two clean lines.
    text.remove(QLatin1Char('\r'));
    rve->clear();
    QTextCursor cursor(rve->document());
    const QTextCharFormat base = Editor->BaseFormat();
    // The edit block makes the whole insertion a single change to the document.
    cursor.beginEditBlock();
    cursor.setBlockCharFormat(base);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // A cleared document already has one paragraph, so the first line goes into it and a block is
    // added from the second line on: three lines give three paragraphs.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), base);
        cursor.insertText(lines.at(i), base);
    }
    cursor.endEditBlock();
}
