/*
 * Joins an edit, a button and an optional description into one panel whose height follows the
 * edit's font. The setters pass values to the part that owns them, and those that affect geometry
 * end in AdjustLayout, as do resizes and font changes. AdjustLayout first fixes the height and
 * then places the parts, in one of two arrangements depending on whether addDescription has been
 * called.
 */
#include "Oxal_ButEditPanel.h"

#include "Oxal_BitBtn.h"
#include "Oxal_Colors.h"
#include "Oxal_Edit.h"

#include <QEvent>

TOxalButEditPanel::TOxalButEditPanel(TOxalCustomEdit *edit, int buttonInset, QWidget *parent)
    : QFrame(parent), m_edit(edit), m_button(new TOxalBitBtn(this)), m_buttonInset(buttonInset)
{
    // The subclass creates the edit without a parent; from here on the panel owns and deletes it.
    m_edit->setParent(this);
    setFrameShape(QFrame::NoFrame);
    resize(100, 24);
    m_button->resize(m_btnWidth, height() - buttonInset);
    m_button->SetSpacing(0);
    m_button->SetRoundPixels(0);
    m_button->SetLayout(TOxalBitBtn::blGlyphRight);
    // The button takes no focus and the panel passes its own to the edit, so the group is a single
    // tab stop.
    m_button->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &TOxalButEditPanel::OnChange);
    connect(m_button, &QPushButton::clicked, this, &TOxalButEditPanel::OnBtnClick);
    AdjustLayout();
}

QString TOxalButEditPanel::Text() const { return m_edit->text(); }

void TOxalButEditPanel::SetText(const QString &text)
{
    // Only the exact text "0" is blanked; "00" or "0.0" is shown as given.
    m_edit->setText(text == u"0" && !DisplayZero ? QString() : text);
}

void TOxalButEditPanel::SetBtnWidth(int value)
{
    m_btnWidth = qMax(16, value);
    // The plain layout measures the button's current width to size the edit, so the button must be
    // resized before AdjustLayout runs.
    m_button->resize(m_btnWidth, m_button->height());
    AdjustLayout();
    update();
}

bool TOxalButEditPanel::Enabled() const { return m_edit->isEnabled(); }

void TOxalButEditPanel::SetEnabled(bool value)
{
    m_edit->setEnabled(value);
    m_button->setEnabled(value);
}

void TOxalButEditPanel::SetCtl3D(bool value)
{
    m_edit->setFrame(value);
    AdjustLayout();
}

QString TOxalButEditPanel::ObjID() const { return m_edit->ObjID(); }
void TOxalButEditPanel::SetObjID(const QString &value) { m_edit->SetObjID(value); }
void TOxalButEditPanel::SetEdOptions(TOxalEditOptions value) { m_edit->SetEdOptions(value); }
void TOxalButEditPanel::SetSpecialKey(TShortCut value) { m_edit->SetSpecialKey(value); }
TColor TOxalButEditPanel::Color() const { return m_edit->Color(); }
void TOxalButEditPanel::SetColor(TColor value) { m_edit->SetColor(value); }
void TOxalButEditPanel::SetFocusColor(TColor value) { m_edit->SetFocusColor(value); }
QString TOxalButEditPanel::BtnCaption() const { return m_button->text(); }
void TOxalButEditPanel::SetBtnCaption(const QString &value) { m_button->setText(value); }
void TOxalButEditPanel::SetBtnHint(const QString &value) { m_button->setToolTip(value); }
void TOxalButEditPanel::SetBtnColor(TColor value) { m_button->SetColor(value); }
void TOxalButEditPanel::SetImages(TOxalImageList *images) { m_button->SetImages(images); }
void TOxalButEditPanel::SetImageIndex(int value) { m_button->SetImageIndex(value); }
void TOxalButEditPanel::SetNumGlyphs(int value) { m_button->SetNumGlyphs(value); }
// The keys are stored on the button, apart from the text: SetText leaves them as they are.
QString TOxalButEditPanel::StrValue() const { return m_button->StrValue; }
void TOxalButEditPanel::SetStrValue(const QString &value) { m_button->StrValue = value; }
QString TOxalButEditPanel::StrValue2() const { return m_button->StrValue2; }
void TOxalButEditPanel::SetStrValue2(const QString &value) { m_button->StrValue2 = value; }
int TOxalButEditPanel::IntValue() const { return m_button->IntValue; }
void TOxalButEditPanel::SetIntValue(int value) { m_button->IntValue = value; }
void TOxalButEditPanel::SetFocus() { m_edit->setFocus(Qt::OtherFocusReason); }
bool TOxalButEditPanel::Focused() const { return m_edit->hasFocus(); }
void TOxalButEditPanel::SetSelStart(int position) { m_edit->setCursorPosition(position); }

// Must run before any of the description's accessors, which use m_descr untested. Once m_descr is
// set, AdjustLayout switches to the arrangement with a description.
void TOxalButEditPanel::addDescription()
{
    m_descr = new TOxalEdit(this);
    m_descr->SetAutoSelect(false);
    m_descr->setFocusPolicy(Qt::NoFocus);
    m_descr->setFrame(false);
    SetDescrColor(clBtnFace);
    m_descr->setReadOnly(true);
    DisplayZero = false;
    resize(200, height());
    AdjustLayout();
}

QString TOxalButEditPanel::Descr() const { return m_descr->text(); }
void TOxalButEditPanel::SetDescr(const QString &value) { m_descr->setText(value); }

void TOxalButEditPanel::SetDescrColor(TColor value)
{
    m_descr->SetColor(value);
    m_descr->SetFocusColor(value);
}

TColor TOxalButEditPanel::DescrColor() const { return m_descr->Color(); }

void TOxalButEditPanel::SetEditWidth(int value)
{
    // In a panel 200 wide, a request for 180 gives 150.
    m_editWidth = qMin(value, width() - 50);
    AdjustLayout();
    update();
}

void TOxalButEditPanel::SetGap(int value)
{
    m_gap = qBound(0, value, 15);
    AdjustLayout();
    update();
}

void TOxalButEditPanel::AdjustHeight()
{
    // The font's line height and room for the edit's frame.
    const int extra = m_edit->hasFrame() ? 8 : 6;
    // A font 16 high gives a panel of 24 with the frame and 22 without.
    resize(width(), m_edit->fontMetrics().height() + extra);
}

void TOxalButEditPanel::AdjustLayout()
{
    // AdjustHeight resizes the panel, and its resizeEvent calls back here; the flag ends that
    // nested call. A height set from outside is replaced by the one from the font.
    if (m_adjusting)
        return;
    m_adjusting = true;
    AdjustHeight();
    if (m_descr) {
        layoutWithDescription();
    } else {
        // The edit gets what the button leaves: in a panel 100 wide with a button of 20, the edit
        // is 80 wide and the button starts at 80.
        m_edit->setGeometry(0, 0, width() - m_button->width(), height());
        m_button->setGeometry(m_edit->width(), 0, m_btnWidth, m_edit->height() - m_buttonInset);
    }
    m_adjusting = false;
}

// With a gap of 0 the description overlaps the button by one pixel.
void TOxalButEditPanel::layoutWithDescription()
{
    m_edit->setGeometry(0, 0, m_editWidth, height());
    m_button->setGeometry(m_editWidth, 0, m_btnWidth, height());
    // Edit 100, button 20 and gap 5 put the description at 124, four pixels past the button; in a
    // panel 200 wide it is 71 wide and leaves 5 free at the right.
    const int descrLeft = m_editWidth + m_btnWidth + m_gap - 1;
    m_descr->setGeometry(descrLeft, 0, width() - descrLeft - m_gap, height());
}

void TOxalButEditPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    AdjustLayout();
}

void TOxalButEditPanel::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // The edit inherits the panel's font unless it has its own, so a new font can change the
    // height.
    if (event->type() == QEvent::FontChange) {
        AdjustLayout();
        update();
    }
}
