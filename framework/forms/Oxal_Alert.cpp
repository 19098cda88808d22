/*
 * Builds and runs a modal message box. OxalAlert_Show and OxalMessageDlgWithMemo make a box on the
 * stack, prepare it through Setup or SetupMemo and return what exec() gives. Preparation is a
 * chain whose order matters: the icon is chosen and the text measured, the window is sized from
 * both, the buttons are fitted into the panel that sizing produced, and the finished box is
 * positioned. Clicks, Enter and Escape all answer through done() with a button number. The
 * captions are shared globals that OxalAlert_Init_Language fills from one table.
 */
#include "Oxal_Alert.h"

#include "Oxal_ActivationReturn.h"

#include "Oxal_BitBtn.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_HTMLabel.h"
#include "Oxal_MessageHook.h"
#include "Oxal_Screens.h"
#include "Oxal_WindowPlacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

QString OxalCap_Ok, OxalCap_Cancel, OxalCap_Retry, OxalCap_Yes, OxalCap_No, OxalCap_Exit, OxalCap_Close,
    OxalCap_GoOn, OxalCap_Continue, OxalCap_DefCancel, OxalCap_DefOk, OxalCap_DefYes, OxalCap_DefNo,
    OxalCap_DefClose, OxalCap_DefExit;

namespace {

struct CaptionTexts {
    QString *caption;
    QString greek;
    QString english;
};

// Each row holds the address of a caption variable, so OxalAlert_Init_Language can fill them in
// one loop; a new caption needs a row here to be translated.
const QList<CaptionTexts> &captionTable()
{
    static const QList<CaptionTexts> table = {
        {&OxalCap_Ok, u"&ΟΚ"_s, u"&Ok"_s},
        {&OxalCap_Cancel, u"Ά&κυρο"_s, u"&Cancel"_s},
        {&OxalCap_Retry, u"&Ξανά"_s, u"&Retry"_s},
        {&OxalCap_Yes, u"&Ναί"_s, u"&Yes"_s},
        {&OxalCap_No, u"Όχ&ι"_s, u"&No"_s},
        {&OxalCap_Exit, u"Έξοδος"_s, u"Exit"_s},
        {&OxalCap_Close, u"Κλείσιμο"_s, u"Close"_s},
        {&OxalCap_GoOn, u"Προχώρησε"_s, u"Go On"_s},
        {&OxalCap_Continue, u"Συνέχισε"_s, u"Continue"_s},
        {&OxalCap_DefCancel, u"^Ά&κυρο"_s, u"^&Cancel"_s},
        {&OxalCap_DefOk, u"^&ΟΚ"_s, u"^&Ok"_s},
        {&OxalCap_DefYes, u"^&Ναί"_s, u"^&Yes"_s},
        {&OxalCap_DefNo, u"^Όχ&ι"_s, u"^&No"_s},
        {&OxalCap_DefClose, u"^Κλείσιμο"_s, u"^Close"_s},
        {&OxalCap_DefExit, u"^Έξοδος"_s, u"^Exit"_s},
    };
    return table;
}

constexpr int IconLeft = 5;
constexpr int TextLeft = 56;
constexpr int TextLeftWithoutIcon = 10;
constexpr int IconTop = 8;
constexpr int ButtonHeight = 25;
constexpr int ButtonTop = 5;
constexpr int MaxButtons = 5;

// Whole pixels from a scaled size, halves to the even neighbour.
int roundHalfEven(double value)
{
    // In the default rounding mode nearbyint takes 2.5 to 2 and 3.5 to 4.
    return int(std::nearbyint(value));
}

// Pixels to share out as spacing in a row of buttons. placeButtons divides them by the count, so 3
// buttons get 40 / 3, rounded to 13 each. The clamp keeps the index inside the table.
int buttonGap(int count)
{
    static const int gaps[] = {0, 20, 20, 40, 60, 80};
    return gaps[std::clamp(count, 0, MaxButtons)];
}

QString applicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

// A box over a window that stays on top (its owner, or the modal window
// shown when it has none) would open behind it: it stays on top as well.
void keepAboveOwner(TOxalAlertF &box)
{
    const QWidget *owner = box.parentWidget() ? box.parentWidget()->window() : QApplication::activeModalWidget();
    if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

void OxalAlert_Init_Language(int lang)
{
    if (lang != 1 && lang != 2)
        return;
    for (const CaptionTexts &texts : captionTable())
        *texts.caption = lang == 1 ? texts.greek : texts.english;
    // Copied after the loop, which is what sets both captions.
    Oxal_MsgOKCaption() = OxalCap_Ok;
    Oxal_MsgCancelCaption() = OxalCap_Cancel;
}

TOxalAlertF::TOxalAlertF(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // ProcMessage measures the text with this font, so the width of the box depends on it.
    QFont boxFont(u"Tahoma"_s);
    boxFont.setPointSize(8);
    setFont(boxFont);
    // The callers keep the box on the stack, and the memo text is read after exec(), so closing
    // must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    InfoImage = makeIcon(IconLeft, 32, QStyle::SP_MessageBoxInformation);
    AttentionImage = makeIcon(8, 32, QStyle::SP_MessageBoxWarning);
    StopImage = makeIcon(IconLeft, 36, QStyle::SP_MessageBoxCritical);
    ConfirmImage = makeIcon(IconLeft, 36, QStyle::SP_MessageBoxQuestion);

    Label1 = new TOxalHTMLabel(this);
    Label1->move(TextLeft, 2);

    SB = new QScrollArea(this);
    SB->setFrameShape(QFrame::NoFrame);
    SB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SB->move(TextLeft, 4);
    SB->hide();

    BtnPanel = new QWidget(this);
    BtnPanel->hide();
    for (int i = 0; i < MaxButtons; ++i) {
        auto *button = new TOxalBitBtn(BtnPanel);
        button->setAutoDefault(true);
        button->ModalResult = i + 1;
        button->hide();
        const int number = i + 1;
        // The number is captured by value because the loop moves on; done() makes it the result of
        // exec().
        connect(button, &QPushButton::clicked, this, [this, number] { done(number); });
        ArrBt.append(button);
    }
}

QLabel *TOxalAlertF::makeIcon(int left, int size, int standardIcon)
{
    auto *icon = new QLabel(this);
    icon->setGeometry(left, IconTop, size, size);
    icon->setPixmap(style()->standardIcon(QStyle::StandardPixmap(standardIcon)).pixmap(size, size));
    icon->hide();
    return icon;
}

void TOxalAlertF::Setup(int x, int y, int minWidth, int minHeight, const QString &msg, int kind,
                        const QStringList &btns, int escBtnNo)
{
    fLeft_margin = 0;
    fescbutton = escBtnNo;
    setWindowTitle(applicationTitle());
    fx = x;
    fy = y;
    fkind = kind;
    fmin_w = minWidth;
    fmin_h = minHeight;
    ProcImages();
    ProcMessage(msg);
    // Needed by Calc_FormDimension, which reserves the button panel only when there are buttons.
    // ProcButtons later cuts the count to MaxButtons.
    fbtncount = int(btns.size());
    Calc_FormDimension();
    ProcButtons(btns);
    procPosition();
}

void TOxalAlertF::SetupMemo(const QString &msg, int kind, const QStringList &btns, int escBtnNo,
                            const QString &memoText, int maxLength)
{
    fescbutton = escBtnNo;
    fkind = kind;
    QString text = msg;
    // Text before "^^" goes to the title bar: "Order^^Reason?" adds ": Order" to the application
    // title and leaves "Reason?" as the message. A "^^" at the very start is not a title and stays
    // in the text.
    const qsizetype titleEnd = text.indexOf(u"^^"_s);
    if (titleEnd >= 1) {
        setWindowTitle(applicationTitle() + u": "_s + text.left(titleEnd));
        text.remove(0, titleEnd + 2);
    } else {
        setWindowTitle(applicationTitle());
    }
    ProcImages();
    // Must come before Calc_FormDimension, which picks the memo layout when mem1 is set. The
    // position fields are not set on this path, so they keep their initial zeros and the box is
    // centred.
    createMemo(memoText, maxLength);
    ProcMessage(text);
    fbtncount = int(btns.size());
    Calc_FormDimension();
    ProcButtons(btns);
    procPosition();
}

void TOxalAlertF::createMemo(const QString &text, int maxLength)
{
    mem1 = new QPlainTextEdit(this);
    mem1->setFrameShape(QFrame::NoFrame);
    mem1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A limit of 0 or less means no limit.
    mem1->setPlainText(maxLength > 0 ? text.left(maxLength) : text);
    fMemoMaxLength = maxLength;
    mem1->installEventFilter(this);
    // Cuts typed or pasted text back to the limit. setPlainText emits textChanged again, but the
    // text then fits and the nested call returns at once. It also resets the cursor, hence the
    // move to the end.
    connect(mem1, &QPlainTextEdit::textChanged, this, [this] {
        if (fMemoMaxLength <= 0 || mem1->toPlainText().size() <= fMemoMaxLength)
            return;
        const QString cut = mem1->toPlainText().left(fMemoMaxLength);
        mem1->setPlainText(cut);
        mem1->moveCursor(QTextCursor::End);
    });
}

QString TOxalAlertF::MemoText() const
{
    return mem1 ? mem1->toPlainText() : QString();
}

// Hides the icons and picks one by fkind without showing it; the layout step does that through
// placeWithoutIconAt10. A null TheImage later shifts the text left and narrows the window.
void TOxalAlertF::ProcImages()
{
    for (QLabel *icon : {InfoImage, AttentionImage, StopImage, ConfirmImage})
        icon->hide();
    switch (fkind) {
    case mtaWarning: TheImage = AttentionImage; break;
    case mtaError: TheImage = StopImage; break;
    case mtaInformation: TheImage = InfoImage; break;
    case mtaConfirmation: TheImage = ConfirmImage; break;
    default: TheImage = nullptr; break;
    }
}

void TOxalAlertF::ProcMessage(const QString &msg)
{
    const QString marker = QString::fromLatin1(InListMarker);
    QString text = msg;
    fInListOn = text.startsWith(marker);
    if (fInListOn)
        text.remove(0, marker.size());
    // Both break characters become tags before the loop, so that it counts them like breaks
    // written in the message: "One|Two" turns into "One<br>Two" and gives 2 lines.
    text.replace(u'\r', u"<br>"_s).replace(u'|', u"<br>"_s);

    const QFontMetrics metrics(font());
    fmsg_lines = 1;
    fmsg_width = 0;
    QString line;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == u'<') {
            ++depth;
        } else if (ch == u'>') {
            --depth;
            // Looks at the three characters before ">", so just the plain lower-case "<br>" and
            // "<hr>" end a line; other tags do not add to the count.
            const QStringView before = i >= 3 ? QStringView(text).mid(i - 3, 3) : QStringView();
            if (before == u"<br" || before == u"<hr") {
                fmsg_width = std::max(fmsg_width, metrics.horizontalAdvance(line));
                line.clear();
                ++fmsg_lines;
            }
        }
        if (depth == 0)
            line += ch;
    }
    // The last line has no break after it, so it is measured here; for the same reason the line
    // count starts at 1.
    fmsg_width = std::max(fmsg_width, metrics.horizontalAdvance(line));
    fmsg = text;
    Label1->SetHTMLText({fmsg});
}

int TOxalAlertF::lineHeight() const
{
    return QFontMetrics(Label1->font()).height();
}

// Shows the chosen icon, or moves the widget into the room an icon would have taken. The layouts
// call it first because the later placement uses the resulting x position.
void TOxalAlertF::placeWithoutIconAt10(QWidget *widget)
{
    if (TheImage)
        TheImage->show();
    else
        widget->move(TextLeftWithoutIcon, widget->y());
}

// Picks one of three layouts, each of which fixes the window height and may widen w through the
// reference. The width, icon and button panel follow from these, so they must come after the
// layout.
void TOxalAlertF::Calc_FormDimension()
{
    // A short text still gets a usable box: any width below 150 counts as 140.
    int w = fmsg_width < 150 ? 140 : fmsg_width;
    const int textHeight = lineHeight() * (fmsg_lines + 1);
    if (fInListOn)
        layoutList(w, textHeight);
    else if (mem1)
        layoutMemo(w);
    else
        layoutPlain(w, textHeight);
    if (TheImage) {
        // Centres the icon in the part above the button panel: in a window 135 high, a 32-pixel
        // icon goes to (135 - 35 - 32) / 2 = 34.
        TheImage->move(TheImage->x(), (height() - ButtonPanelHeight - TheImage->height()) / 2);
        // With an icon the text starts at 56 and is w + 20 wide, so it ends at w + 76, inside the
        // w + 80 window. Without one it starts at 10 and ends at w + 30.
        setFixedWidth(w + 80);
    } else {
        setFixedWidth(w + 30);
    }
    BtnPanel->setGeometry(0, height() - ButtonPanelHeight, width(), ButtonPanelHeight);
}

// The raised w travels back to Calc_FormDimension and widens the window, while the raised height
// stays in the calling layout, which got it by value.
void TOxalAlertF::applyMinimumSizes(int &w, int &textHeight) const
{
    w = std::max(w, fmin_w);
    textHeight = std::max(textHeight, fmin_h);
}

// Long lists scroll instead of growing the window. The scroll box stops at ListMaxHeight, so a
// text 200 high gives a box of 150 and, with buttons, a window of 185.
void TOxalAlertF::layoutList(int &w, int textHeight)
{
    placeWithoutIconAt10(SB);
    applyMinimumSizes(w, textHeight);
    Label1->setParent(SB);
    Label1->setFixedSize(w, textHeight);
    // The scroll area takes ownership of the label here; its size is fixed first so the area knows
    // what to scroll.
    SB->setWidget(Label1);
    SB->resize(w + 20, std::min(textHeight + 28, ListMaxHeight));
    SB->show();
    setFixedHeight(SB->height() + (fbtncount > 0 ? ButtonPanelHeight : 0));
}

void TOxalAlertF::layoutMemo(int &w)
{
    placeWithoutIconAt10(Label1);
    w = std::max(std::max(w, fmin_w), 200);
    const bool hasText = !fmsg.isEmpty();
    Label1->setVisible(hasText);
    // An empty message keeps a 5-pixel strip, because the memo is placed below the label's height
    // even when the label is hidden.
    Label1->setGeometry(Label1->x(), 2, w + 20, hasText ? lineHeight() * fmsg_lines : 5);
    const int memoHeight = Wanted_Mem_Height == 0 ? 70 : Wanted_Mem_Height;
    mem1->setGeometry(Label1->x(), Label1->height() + 5, w + 20, memoHeight);
    // With no message, the default memo height and buttons this is 70 + 35 + 5 + 10 = 120: the
    // memo covers 10 to 80 and the panel starts at 85.
    setFixedHeight(fbtncount > 0 ? memoHeight + ButtonPanelHeight + Label1->height() + 10
                                 : memoHeight + Label1->height() + 5);
}

void TOxalAlertF::layoutPlain(int &w, int textHeight)
{
    placeWithoutIconAt10(Label1);
    applyMinimumSizes(w, textHeight);
    Label1->resize(w + 20, textHeight + 25);
    setFixedHeight(Label1->height() + (fbtncount > 0 ? ButtonPanelHeight : 15));
}

// Fills the first buttons and leaves the rest hidden; captions beyond MaxButtons are dropped. If
// several captions carry "^", the last one becomes the default. BtnPanel must already have its
// final width.
void TOxalAlertF::ProcButtons(const QStringList &captions)
{
    for (TOxalBitBtn *button : ArrBt) {
        button->hide();
        button->setText(QString());
        button->setDefault(false);
    }
    fDefaultButt = nullptr;
    const int count = std::min(int(captions.size()), MaxButtons);
    BtnPanel->setVisible(count > 0);
    fdefaultbtnidx = -1;
    if (count == 0)
        return;
    for (int i = 0; i < count; ++i) {
        const QString &caption = captions.at(i);
        if (caption.startsWith(u'^')) {
            fdefaultbtnidx = i;
            ArrBt[i]->setText(caption.mid(1, 255));
        } else {
            ArrBt[i]->setText(caption);
        }
        ArrBt[i]->show();
    }
    if (fdefaultbtnidx >= 0) {
        // Made bold before placeButtons runs, since that measures each caption in its button's own
        // font.
        QFont bold = ArrBt[fdefaultbtnidx]->font();
        bold.setBold(true);
        ArrBt[fdefaultbtnidx]->setFont(bold);
    }
    // A lone button answers both Enter and Escape, whatever the caller asked for.
    if (count == 1) {
        fdefaultbtnidx = 0;
        fescbutton = 1;
    } else if (fescbutton > count) {
        // An Escape number beyond the last button becomes 0, which makes reject() do nothing.
        fescbutton = 0;
    }
    fDefaultButt = fdefaultbtnidx >= 0 ? ArrBt[fdefaultbtnidx] : nullptr;
    fbtncount = count;
    placeButtons();
}

// Lays the buttons out from the right edge. Two buttons of wanted width 55 in a panel of 170 have
// a gap of 20, so spacing 10, and keep their 55 pixels: the right one starts at 170 - 55 - 20 =
// 95, the left one at 170 - 110 - 30 = 30.
void TOxalAlertF::placeButtons()
{
    const int n = fbtncount;
    QList<int> wanted;
    int total = 0;
    for (int i = 0; i < n; ++i) {
        const TOxalBitBtn *button = ArrBt[i];
        wanted.append(std::max(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 20, 55));
        total += wanted.last();
    }
    const int gap = buttonGap(n);
    const int spacing = roundHalfEven(double(gap) / n);
    const int panelWidth = BtnPanel->width();
    const int available = panelWidth - gap - fLeft_margin;
    // Captions too wide for the panel shrink in proportion. In a wide panel the row grows to
    // within 100 pixels of the available width: at 400, two buttons of 55 have 380 available,
    // share 280 and become 140 each.
    const int target = std::max(available - 100, std::min(available, total));
    QList<int> widths;
    // No button grows by more than 100 pixels over its wanted width.
    for (int i = 0; i < n; ++i)
        widths.append(std::min(roundHalfEven(double(wanted[i]) * target / total), wanted[i] + 100));
    int rightPart = 0;
    for (int i = n - 1; i >= 0; --i) {
        rightPart += widths[i];
        ArrBt[i]->setGeometry(panelWidth - rightPart - spacing * (n - i + 1), ButtonTop, widths[i], ButtonHeight);
    }
}

// A zero coordinate means centred on that axis, and two zeros leave the placing to
// Oxal_CentreWindow. A position past the screen edge is pulled back: on a width of 1920, x = 2500
// becomes 1620.
void TOxalAlertF::procPosition()
{
    if (fx == 0 && fy == 0) {
        Oxal_CentreWindow(this);
        return;
    }
    const TOxalScreensSize &screens = Oxal_ScreensSize();
    int left = fx > screens.Width ? screens.Width - 300 : fx;
    if (fx == 0)
        left = (screens.Width - width()) / 2;
    int top = fy > screens.Height ? screens.Height - 200 : fy;
    if (fy == 0)
        top = (screens.Height - height()) / 2;
    move(left, top);
}

void TOxalAlertF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    if (fDefaultButt)
        fDefaultButt->setFocus();
}

// Without a default button this does nothing and the box stays open.
void TOxalAlertF::pressDefault()
{
    if (fdefaultbtnidx >= 0)
        done(fdefaultbtnidx + 1);
}

void TOxalAlertF::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so that flag is masked out to treat both
    // keys alike.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        pressDefault();
        event->accept();
        return;
    }
    // The base class turns Escape into a call to reject().
    QDialog::keyPressEvent(event);
}

// The text area keeps Ctrl+Enter for a line break and hands a plain Enter to
// the box, which closes with the default button.
bool TOxalAlertF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mem1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (enter && modifiers == Qt::NoModifier) {
            pressDefault();
            // Returning true keeps the key from the text area, so no line break is added even when
            // there is no default button.
            return true;
        }
        if (enter && modifiers == Qt::ControlModifier) {
            mem1->insertPlainText(u"\n"_s);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape (and any other request to cancel) answers only with a chosen button.
void TOxalAlertF::reject()
{
    // When no button is assigned to Escape, the base reject() is not called either, so the box
    // stays open until a button answers.
    if (fescbutton >= 1 && fescbutton <= fbtncount)
        done(fescbutton);
}

int OxalAlert_Show(int x, int y, int minWidth, int minHeight, const QString &msg, int kind, const QStringList &btns,
                   int escBtnNo)
{
    // Declared before the box, so it notes the activation before the box opens and restores it
    // after the box is destroyed.
    const TOxalActivationReturn activation;
    TOxalAlertF box(QApplication::activeWindow());
    box.Setup(x, y, minWidth, minHeight, msg, kind, btns, escBtnNo);
    keepAboveOwner(box);
    return box.exec();
}

int OxalMessageDlgAt(int x, int y, const QString &msg, int kind, const QStringList &btns, int escBtnNo)
{
    return OxalAlert_Show(x, y, 0, 0, msg, kind, btns, escBtnNo);
}

int OxalMessageDlgWithMemo(const QString &msg, int kind, const QStringList &btns, int escBtnNo, QString &memoText,
                           int maxLength, int, int)
{
    const TOxalActivationReturn activation;
    TOxalAlertF box(QApplication::activeWindow());
    box.SetupMemo(msg, kind, btns, escBtnNo, memoText, maxLength);
    // Must run before exec(), because changing window flags hides a widget that is already shown.
    keepAboveOwner(box);
    const int result = box.exec();
    // The edited text is handed back whichever button closed the box, so a caller that offers
    // Cancel must check the result before using it.
    memoText = box.MemoText();
    return result;
}

void Oxal_InstallAlertBox()
{
    Oxal_SetMessageHandler([](const TOxalMessageRequest &request) {
        // The zeros ask for a centred box with no minimum size.
        return OxalAlert_Show(0, 0, 0, 0, request.text, request.kind, request.buttons, request.escButton);
    });
}
