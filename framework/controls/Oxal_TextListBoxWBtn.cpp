#include "Oxal_TextListBoxWBtn.h"

#include "Oxal_ApplImages.h"
#include "Oxal_ApplLib.h"
#include "Oxal_BitBtn.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_MessageHook.h"

#include <cmath>

namespace {

constexpr int wbtnMinButtonHeight = 20;

int wbtnScaled(int height, double share)
{
    return qMax(wbtnMinButtonHeight, int(std::nearbyint(height * share)));
}

// The confirmation of a removal: any answer but Cancel goes on.
bool wbtnConfirmed(const QString &question)
{
    const int cancel = 2;
    return OxalMessageDlg(question, mkQuestion, {Oxal_Texts.common.yes, Oxal_MsgCancelCaption()}, cancel) != cancel;
}

// The question with the item's text in place of its "%s".
QString wbtnQuestionFor(const QString &question, const QString &itemText)
{
    QString text = question;
    const qsizetype at = text.indexOf(u"%s");
    if (at >= 0)
        text.replace(at, 2, itemText);
    return text;
}

} // namespace

TOxalTextListBoxWBtn::TOxalTextListBoxWBtn(QWidget *parent)
    : TOxalPanel(parent),
      m_listBox(new TOxalTextListBox(this)),
      m_btnAdd(newButton(QStringLiteral("BtnAdd"), 1, OxalImages::Add)),
      m_btnRem(newButton(QStringLiteral("FBtnRem"), 2, OxalImages::Remove)),
      m_btnRemAll(newButton(QStringLiteral("FBtnRemAll"), 3, OxalImages::RemoveAll))
{
    setFrameShape(QFrame::NoFrame);
    m_listBox->setObjectName(QStringLiteral("ListBox"));
    arrange();
}

// The buttons carry no caption, so their pictures of the application's
// shared list are all that says what they do; a window may give another list.
TOxalBitBtn *TOxalTextListBoxWBtn::newButton(const QString &name, int intValue, int imageIndex)
{
    auto *button = new TOxalBitBtn(this);
    button->setObjectName(name);
    button->IntValue = intValue;
    button->SetImageIndex(imageIndex);
    if (Appl_Info)
        button->SetImages(Appl_Info->Appl_MainImageList);
    button->SetRoundPixels(0);
    return button;
}

void TOxalTextListBoxWBtn::SetBtnWidth(int value)
{
    if (value == m_btnWidth)
        return;
    m_btnWidth = value;
    arrange();
    update();
}

TOxalImageList *TOxalTextListBoxWBtn::Images() const
{
    return m_btnAdd->Images();
}

void TOxalTextListBoxWBtn::SetImages(TOxalImageList *images)
{
    if (images == m_btnAdd->Images())
        return;
    for (TOxalBitBtn *button : buttons())
        button->SetImages(images);
    ClearBtnText();
}

void TOxalTextListBoxWBtn::SetBtnAllAutoClick()
{
    if (m_autoClick)
        return;
    m_autoClick = true;
    for (TOxalBitBtn *button : buttons())
        connect(button, &QPushButton::clicked, this, [this, button] { buttonClicked(button); });
}

void TOxalTextListBoxWBtn::buttonClicked(TOxalBitBtn *button)
{
    if (OnListBoxButtonClicked)
        OnListBoxButtonClicked(button, m_listBox->IntValue(), button->IntValue);
}

bool TOxalTextListBoxWBtn::RemSelected(const QString &question)
{
    const int row = m_listBox->SelectedIndex();
    if (row < 0)
        return false;
    if (!question.isEmpty() && !wbtnConfirmed(wbtnQuestionFor(question, m_listBox->item(row)->text())))
        return false;
    delete m_listBox->takeItem(row);
    return true;
}

bool TOxalTextListBoxWBtn::RemAll(const QString &question)
{
    if (m_listBox->count() == 0)
        return false;
    if (!question.isEmpty() && !wbtnConfirmed(question))
        return false;
    m_listBox->clear();
    return true;
}

void TOxalTextListBoxWBtn::SetBtnAttr(TOxalBitBtn *button, TColor color, bool useGradient, TColor colorGradTo)
{
    button->SetColor(color);
    button->SetColorGradTo(colorGradTo);
    button->SetColorUseGradient(useGradient);
}

void TOxalTextListBoxWBtn::SetBtnAllAttr(TColor color, TColor colorGradTo, bool useGradient)
{
    for (TOxalBitBtn *button : buttons())
        SetBtnAttr(button, color, useGradient, colorGradTo);
}

void TOxalTextListBoxWBtn::SetBtnAllHint(const QString &addHint, const QString &remHint, const QString &remAllHint)
{
    m_btnAdd->setToolTip(addHint);
    m_btnRem->setToolTip(remHint);
    m_btnRemAll->setToolTip(remAllHint);
}

void TOxalTextListBoxWBtn::ClearBtnText()
{
    for (TOxalBitBtn *button : buttons())
        button->setText(QString());
}

void TOxalTextListBoxWBtn::resizeEvent(QResizeEvent *event)
{
    TOxalPanel::resizeEvent(event);
    arrange();
}

void TOxalTextListBoxWBtn::moveEvent(QMoveEvent *event)
{
    TOxalPanel::moveEvent(event);
    arrange();
}

// The add button takes what the two remove buttons leave; the remove-all
// button reaches 3 pixels further down, over the panel's lower edge.
void TOxalTextListBoxWBtn::arrange()
{
    const int w = width() - 2;
    const int h = height() - 2;
    const int remAllHeight = wbtnScaled(h, 0.2);
    const int remHeight = wbtnScaled(h, 0.35);
    const int addHeight = qMax(wbtnMinButtonHeight, h - remHeight - remAllHeight);
    const int addTop = 1;
    const int remTop = addTop + addHeight - 1;
    const int remAllTop = remTop + remHeight - 2;
    m_btnAdd->setGeometry(1, addTop, m_btnWidth, addHeight);
    m_btnRem->setGeometry(1, remTop, m_btnWidth, remHeight);
    m_btnRemAll->setGeometry(1, remAllTop, m_btnWidth, remAllHeight + 3);
    m_listBox->setGeometry(m_btnWidth, 1, w - 2 - m_btnWidth, h);
}
