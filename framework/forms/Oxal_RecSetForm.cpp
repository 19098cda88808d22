/*
 * Shows a modal dialog that takes the description of a record set and, on optional rows, values
 * picked through callbacks. Both asking routines go through Oxal_ShowRecSetForm, which supplies a
 * default message, builds the form, puts the present description in the memo and runs it. The form
 * holds the caller's record by reference, so row choices and the confirmed text land there
 * directly and the record must outlive the dialog. Init_Form creates the memo and the rows, so it
 * has to run before either is filled.
 */
#include "Oxal_RecSetForm.h"

#include <Oxal_BitBtn.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_MessageHook.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>

using namespace Qt::StringLiterals;

// Its member initialisers give usable sizes, but the caption stays empty until one of the two
// routines below sets it.
TOxal_RecSetFormInfo Oxal_TheRecSetFormInfo;

namespace {

const QString recSetFormNewMessage =
    u"Πρόκειται να καταγράψετε τις συγκεκριμένες εγγραφές ως Σετ.<br>Συμπληρώστε την περιγραφή του και πατήστε το "
    "<b>«Εντάξει»</b>για να συνεχίσετε<br>ή το <b>«Άκυρο»</b> για να ακυρώστε την διαδικασία..."_s;
const QString recSetFormChangeMessage = u"Αλλάξτε την Περιγραφή ή τα τυχόν λοιπά χαρακτηριστικά του Set!"_s;
const QString recSetFormTooShort = u"Απαιτείται να ονοματίσετε το Set (Ελάχιστο Μήκος 2 Χαρ/ρες)"_s;
constexpr int recSetFormMemoMaxLength = 255;
constexpr int recSetFormRowButtonLeft = 60;

QFont recSetFormFont()
{
    QFont font(u"Tahoma"_s);
    font.setPointSize(8);
    return font;
}

// The visible text of one line of mini-HTML: what lies outside the tags.
QString recSetFormVisibleText(const QString &line)
{
    // Tags take no room on the screen, so they are left out of the measured text: "<b>OK</b>"
    // gives "OK".
    QString visible;
    bool inTag = false;
    for (const QChar c : line) {
        if (c == u'<')
            inTag = true;
        else if (c == u'>')
            inTag = false;
        else if (!inTag)
            visible.append(c);
    }
    return visible;
}

} // namespace

void Oxal_RecSetFormInfo_Reset(TOxal_RecSetFormInfo &info)
{
    info.AMess.clear();
    info.WinCaption.clear();
    info.DeptID = 0;
    info.CategID = 0;
    info.WinCaption = QGuiApplication::applicationDisplayName();
}

// Leaves FUseOwner alone, since Oxal_ShowRecSetForm sets it at every showing; the callbacks and
// the description also stay as they were.
void Oxal_RecSetFormInfo_Defaults(TOxal_RecSetFormInfo &info)
{
    info.MinW = 250;
    info.MinH = 100;
    info.MinMemoH = 50;
    info.LeftSpace = 10;
    info.FUseDept = false;
    info.FUseCateg = false;
    Oxal_RecSetFormInfo_Reset(info);
}

TOxal_RecSetForm::TOxal_RecSetForm(TOxal_RecSetFormInfo &info, QWidget *parent)
    : QDialog(parent)
    , BaseInfo(info)
{
    setObjectName(u"RecSetForm"_s);
}

// The order matters: the font must be set before the message is measured, the label must exist
// before it gets its text, the sizes need the line count and width of the message, and centring
// needs the final size.
void TOxal_RecSetForm::Init_Form()
{
    setWindowTitle(BaseInfo.WinCaption);
    // With CustomizeWindowHint only the decorations named here are asked for, so the title bar
    // comes without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(recSetFormFont());
    setContentsMargins(10, 0, 10, 0);
    Create_Objects();
    Process_Message();
    process_Dimensions();
    process_Possition();
}

// Returns the row's panel and hands the label and button back through the reference parameters,
// which are the form's own members. The button's width of 100 is provisional, as layOutRow
// stretches it once the form's width is known.
QWidget *TOxal_RecSetForm::createRow(const QString &caption, const QString &buttonName, QLabel *&label,
                                     TOxalBitBtn *&button)
{
    auto *row = new QWidget(this);
    row->setObjectName(buttonName + u"_PANEL"_s);
    label = new QLabel(caption, row);
    label->move(BaseInfo.LeftSpace, 4);
    button = new TOxalBitBtn(row);
    button->setObjectName(buttonName);
    button->setGeometry(recSetFormRowButtonLeft, 1, 100, 22);
    connect(button, &QPushButton::clicked, this, [this, b = button] { OnDeptCategBtnClick(b); });
    return row;
}

void TOxal_RecSetForm::Create_Objects()
{
    MessLabel = new TOxalHTMLabel(this);
    MessLabel->setObjectName(u"MessLabel"_s);
    MessLabel->SetVAlignment(tvaCenter);
    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName(u"FMemo"_s);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FMemo->installEventFilter(this);
    connect(FMemo, &QPlainTextEdit::textChanged, this, &TOxal_RecSetForm::keepMemoLength);
    BtnPanel = new QWidget(this);
    BtnPanel->setObjectName(u"BtnPanel"_s);
    OKBtn = new TOxalBitBtn(BtnPanel);
    OKBtn->setObjectName(u"OKBtn"_s);
    OKBtn->setText(Oxal_MsgOKCaption());
    OKBtn->setDefault(true);
    CancelBtn = new TOxalBitBtn(BtnPanel);
    CancelBtn->setObjectName(u"CancelBtn"_s);
    CancelBtn->setText(Oxal_MsgCancelCaption());
    connect(OKBtn, &QPushButton::clicked, this, [this] { OnButtonClick(OKBtn); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { OnButtonClick(CancelBtn); });
    // The row flags are read only here. A row that is not wanted keeps null pointers, and the
    // later steps test those pointers instead of the flags, so changing a flag after Init_Form has
    // no effect.
    if (BaseInfo.FUseOwner)
        OwnerPanel = createRow(u"Κάτοχος: "_s, u"OWNERBTN"_s, OwnerLab, OwnerBtn);
    if (BaseInfo.FUseCateg)
        CategPanel = createRow(u"Κατηγορία: "_s, u"CATEGBTN"_s, Categlab, CategBtn);
    if (BaseInfo.FUseDept)
        DeptPanel = createRow(u"Τμήμα: "_s, u"DEPTBTN"_s, Deptlab, DeptBtn);
}

void TOxal_RecSetForm::Process_Message()
{
    QString text = BaseInfo.AMess;
    // The pair has to go before the single carriage return; otherwise "A\r\nB" would become
    // "A<br>", a stray line feed and "B".
    text.replace(u"\r\n"_s, u"<br>"_s);
    text.replace(u'\r', u"<br>"_s);
    text.replace(u'|', u"<br>"_s);
    MessageHtml = text;
    MessLabel->SetHTMLText({MessageHtml});
    const QFontMetrics metrics(font());
    // The text is split before its tags are stripped, because the breaks are tags themselves.
    // "One<br>Two" counts as two lines, and an empty message still counts as one.
    static const QRegularExpression lineBreak(u"<br>|<hr>"_s, QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = text.split(lineBreak);
    fmsg_lines = int(lines.size());
    fmsg_width = 0;
    for (const QString &line : lines)
        fmsg_width = qMax(fmsg_width, metrics.horizontalAdvance(recSetFormVisibleText(line)));
}

QList<QWidget *> TOxal_RecSetForm::rowsShown() const
{
    QList<QWidget *> rows;
    for (QWidget *row : {DeptPanel, CategPanel, OwnerPanel})
        if (row)
            rows.append(row);
    return rows;
}

void TOxal_RecSetForm::layOutRow(QWidget *row, TOxalBitBtn *button, int &top)
{
    row->setGeometry(0, top, width(), RowHeight);
    button->resize(row->width() - recSetFormRowButtonLeft - 20, button->height());
    top += RowHeight;
}

// Stacks the message, the memo, the rows and the button panel from top to bottom. QRect::bottom()
// is the last row of pixels inside the rectangle, hence the + 1 wherever the next item starts.
void TOxal_RecSetForm::process_Dimensions()
{
    const int W = qMax(fmsg_width, BaseInfo.MinW);
    const int textHeight = QFontMetrics(font()).height();
    MessLabel->setGeometry(BaseInfo.LeftSpace, 6, W, textHeight * (fmsg_lines + 1));
    Wanted_Mem_Height = BaseInfo.MinMemoH;
    FMemo->setGeometry(BaseInfo.LeftSpace, MessLabel->geometry().bottom() + 1, W, Wanted_Mem_Height);
    const QList<QWidget *> rows = rowsShown();
    // With a text height of 13, a one-line message and a memo of 50, the label covers 6 to 31 and
    // the memo 32 to 81, so the form is 82 + 10 + 35 = 127 high, and 151 with one row.
    FHH = FMemo->geometry().bottom() + 1 + 10 + ButtonPanelHeight + RowHeight * int(rows.size());
    // Must come before the rows and the button panel are placed, since they take their width from
    // the form.
    setFixedSize(W + 2 * BaseInfo.LeftSpace, FHH);
    int top = FMemo->geometry().bottom() + 1 + 10;
    if (DeptPanel)
        layOutRow(DeptPanel, DeptBtn, top);
    if (CategPanel)
        layOutRow(CategPanel, CategBtn, top);
    if (OwnerPanel)
        layOutRow(OwnerPanel, OwnerBtn, top);
    BtnPanel->setGeometry(0, top, width(), ButtonPanelHeight);
    OKBtn->setGeometry(BtnPanel->width() - 20 - 120, 5, 120, 25);
    CancelBtn->setGeometry(OKBtn->x() - 40 - 100, 5, 100, 25);
}

void TOxal_RecSetForm::process_Possition()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    int left = BaseInfo.PosX;
    int top = BaseInfo.PosY;
    // Each axis is decided by itself, so PosX 0 with PosY 200 centres the dialog only across the
    // screen. On a screen 1920 wide that starts at 0, a dialog 270 wide goes to (1920 - 270) / 2 =
    // 825.
    if (left == 0)
        left = area.x() + (area.width() - width()) / 2;
    else if (left > area.width())
        left = area.width() - 300;
    if (top == 0)
        top = area.y() + (area.height() - height()) / 2;
    else if (top > area.height())
        top = area.height() - 200;
    move(left, top);
}

// Runs on every change of the memo. Setting the shortened text fires textChanged again, but that
// nested call finds 255 characters and returns at once.
void TOxal_RecSetForm::keepMemoLength()
{
    const QString text = FMemo->toPlainText();
    if (text.size() <= recSetFormMemoMaxLength)
        return;
    FMemo->setPlainText(text.left(recSetFormMemoMaxLength));
    // setPlainText puts the cursor at the start, so it is moved to the end for typing to go on
    // there.
    FMemo->moveCursor(QTextCursor::End);
}

// Return in the memo makes no new line: it is the dialog's OK.
bool TOxal_RecSetForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FMemo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Covers the main Return key and the one on the keypad, whatever modifiers are held.
        // Returning true keeps the key from the memo.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnButtonClick(OKBtn);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape arrives here. QDialog's own reject would end with 0, which is not ResultCancel, and the
// asking routines would take that for a confirmation.
void TOxal_RecSetForm::reject()
{
    OnButtonClick(CancelBtn);
}

void TOxal_RecSetForm::OnButtonClick(QWidget *Sender)
{
    if (Sender != OKBtn) {
        done(ResultCancel);
        return;
    }
    const QString text = FMemo->toPlainText();
    // Blanks at the ends do not count towards the minimum: " a " is refused and the dialog stays
    // open, while " ab " passes and is stored with its blanks.
    if (text.trimmed().size() < 2) {
        OxalMessageDlgNoEsc(recSetFormTooShort, mkStop, {Oxal_MsgCancelCaption()});
        return;
    }
    BaseInfo.MemoText = text;
    // The answer depends on the set's number in the record, not on which asking routine opened the
    // dialog.
    done(BaseInfo.FSetID > 0 ? ResultChangedSet : ResultNewSet);
}

// Any button other than the department's and the category's counts as the owner's. The picker
// works on a copy, so a refused choice leaves the record untouched; an accepted one is stored at
// once, without waiting for OK.
void TOxal_RecSetForm::OnDeptCategBtnClick(TOxalBitBtn *Sender)
{
    int *stored = Sender == DeptBtn ? &BaseInfo.DeptID : Sender == CategBtn ? &BaseInfo.CategID : &BaseInfo.OwnerID;
    int value = *stored;
    if (!BaseInfo.SelectbtnClickFunc || !BaseInfo.SelectbtnClickFunc(Sender, value))
        return;
    if (BaseInfo.AssignBtnValProc)
        BaseInfo.AssignBtnValProc(Sender, value);
    *stored = value;
}

void TOxal_RecSetForm::ShowRowValues(bool withDeptCateg, bool withOwner)
{
    if (!BaseInfo.AssignBtnValProc)
        return;
    if (withDeptCateg && DeptBtn)
        BaseInfo.AssignBtnValProc(DeptBtn, BaseInfo.DeptID);
    if (withDeptCateg && CategBtn)
        BaseInfo.AssignBtnValProc(CategBtn, BaseInfo.CategID);
    if (withOwner && OwnerBtn)
        BaseInfo.AssignBtnValProc(OwnerBtn, BaseInfo.OwnerID);
}

int Oxal_ShowRecSetForm(TOxal_RecSetFormInfo &info, bool forChange)
{
    // The default text is written into the caller's record and stays there, so a record used again
    // without Oxal_RecSetFormInfo_Reset shows the earlier message even when the other kind of
    // dialog is asked for.
    if (info.AMess.isEmpty())
        info.AMess = forChange ? recSetFormChangeMessage : recSetFormNewMessage;
    // Has to precede Init_Form, which decides from it whether to create the owner's row.
    info.FUseOwner = forChange;
    TOxal_RecSetForm form(info, QApplication::activeWindow());
    form.Init_Form();
    form.FMemo->setPlainText(info.MemoText);
    if (forChange)
        form.ShowRowValues(info.FUseDept, info.FUseDept);
    else
        form.ShowRowValues(info.FUseDept, info.FUseOwner);
    return form.exec();
}

bool Oxal_AskNewRecSetInfo(TOxal_RecSetFormInfo *info)
{
    return Oxal_ShowRecSetForm(info ? *info : Oxal_TheRecSetFormInfo, false) != TOxal_RecSetForm::ResultCancel;
}

bool Oxal_AskChangeRecSetInfo(TOxal_RecSetFormInfo *info)
{
    return Oxal_ShowRecSetForm(info ? *info : Oxal_TheRecSetFormInfo, true) != TOxal_RecSetForm::ResultCancel;
}
