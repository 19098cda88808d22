#include "Oxal_ButEdit.h"

#include "Oxal_BitBtn.h"
#include "Oxal_Colors.h"
#include "Oxal_Edit.h"

#include <QEvent>

TOxalButEdit::TOxalButEdit(QWidget *parent)
    : QFrame(parent), m_edit(new TOxalEdit(this)), m_button(new TOxalBitBtn(this))
{
    setFrameShape(QFrame::NoFrame);
    resize(100, 24);
    m_button->resize(m_btnWidth, height() - 2);
    m_button->SetSpacing(0);
    m_button->SetRoundPixels(0);
    m_button->SetLayout(TOxalBitBtn::blGlyphRight);
    m_button->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &TOxalButEdit::OnChange);
    connect(m_button, &QPushButton::clicked, this, &TOxalButEdit::OnBtnClick);
    AdjustLayout();
}

QString TOxalButEdit::Text() const { return m_edit->text(); }

void TOxalButEdit::SetText(const QString &text)
{
    m_edit->setText(text == u"0" && !DisplayZero ? QString() : text);
}

void TOxalButEdit::SetBtnWidth(int value)
{
    m_btnWidth = qMax(16, value);
    m_button->resize(m_btnWidth, m_button->height());
    AdjustLayout();
    update();
}

bool TOxalButEdit::Enabled() const { return m_edit->isEnabled(); }

void TOxalButEdit::SetEnabled(bool value)
{
    m_edit->setEnabled(value);
    m_button->setEnabled(value);
}

bool TOxalButEdit::ReadOnly() const { return m_edit->isReadOnly(); }
void TOxalButEdit::SetReadOnly(bool value) { m_edit->setReadOnly(value); }

void TOxalButEdit::SetCtl3D(bool value)
{
    m_edit->setFrame(value);
    AdjustLayout();
}

QString TOxalButEdit::ObjID() const { return m_edit->ObjID(); }
void TOxalButEdit::SetObjID(const QString &value) { m_edit->SetObjID(value); }
void TOxalButEdit::SetEdOptions(TOxalEditOptions value) { m_edit->SetEdOptions(value); }
void TOxalButEdit::SetSpecialKey(TShortCut value) { m_edit->SetSpecialKey(value); }
TColor TOxalButEdit::Color() const { return m_edit->Color(); }
void TOxalButEdit::SetColor(TColor value) { m_edit->SetColor(value); }
void TOxalButEdit::SetFocusColor(TColor value) { m_edit->SetFocusColor(value); }
QString TOxalButEdit::BtnCaption() const { return m_button->text(); }
void TOxalButEdit::SetBtnCaption(const QString &value) { m_button->setText(value); }
void TOxalButEdit::SetBtnHint(const QString &value) { m_button->setToolTip(value); }
void TOxalButEdit::SetBtnColor(TColor value) { m_button->SetColor(value); }
void TOxalButEdit::SetImages(TOxalImageList *images) { m_button->SetImages(images); }
void TOxalButEdit::SetImageIndex(int value) { m_button->SetImageIndex(value); }
void TOxalButEdit::SetNumGlyphs(int value) { m_button->SetNumGlyphs(value); }
QString TOxalButEdit::StrValue() const { return m_button->StrValue; }
void TOxalButEdit::SetStrValue(const QString &value) { m_button->StrValue = value; }
QString TOxalButEdit::StrValue2() const { return m_button->StrValue2; }
void TOxalButEdit::SetStrValue2(const QString &value) { m_button->StrValue2 = value; }
int TOxalButEdit::IntValue() const { return m_button->IntValue; }
void TOxalButEdit::SetIntValue(int value) { m_button->IntValue = value; }
void TOxalButEdit::SetFocus() { m_edit->setFocus(Qt::OtherFocusReason); }
bool TOxalButEdit::Focused() const { return m_edit->hasFocus(); }
void TOxalButEdit::SetSelStart(int position) { m_edit->setCursorPosition(position); }

void TOxalButEdit::AdjustHeight()
{
    // The font's line height and room for the edit's frame.
    const int extra = m_edit->hasFrame() ? 8 : 6;
    resize(width(), m_edit->fontMetrics().height() + extra);
}

void TOxalButEdit::AdjustLayout()
{
    if (m_adjusting)
        return;
    m_adjusting = true;
    AdjustHeight();
    m_edit->setGeometry(0, 0, width() - m_button->width(), height());
    m_button->setGeometry(m_edit->width(), 0, m_btnWidth, m_edit->height() - 2);
    m_adjusting = false;
}

void TOxalButEdit::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    AdjustLayout();
}

void TOxalButEdit::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        AdjustLayout();
        update();
    }
}

TOxalKodButEdit::TOxalKodButEdit(QWidget *parent) : TOxalButEdit(parent), m_descr(new TOxalEdit(this))
{
    DisplayZero = false;
    m_descr->SetAutoSelect(false);
    m_descr->setFocusPolicy(Qt::NoFocus);
    m_descr->setFrame(false);
    m_descr->SetColor(clBtnFace);
    m_descr->SetFocusColor(clBtnFace);
    m_descr->setReadOnly(true);
    resize(200, height());
    AdjustLayout();
}

QString TOxalKodButEdit::Descr() const { return m_descr->text(); }
void TOxalKodButEdit::SetDescr(const QString &value) { m_descr->setText(value); }

void TOxalKodButEdit::SetDescrColor(TColor value)
{
    m_descr->SetColor(value);
    m_descr->SetFocusColor(value);
}

void TOxalKodButEdit::SetEditWidth(int value)
{
    m_editWidth = qMin(value, width() - 50);
    AdjustLayout();
    update();
}

void TOxalKodButEdit::SetGap(int value)
{
    m_gap = qBound(0, value, 15);
    AdjustLayout();
    update();
}

void TOxalKodButEdit::AdjustLayout()
{
    if (!m_descr)
        return;
    AdjustHeight();
    Edit()->setGeometry(0, 0, m_editWidth, height());
    Button()->setGeometry(m_editWidth, 0, BtnWidth(), height());
    const int descrLeft = m_editWidth + BtnWidth() + m_gap - 1;
    m_descr->setGeometry(descrLeft, 0, width() - descrLeft - m_gap, height());
}
