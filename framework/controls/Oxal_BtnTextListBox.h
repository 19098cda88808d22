#pragma once

#include "Oxal_TextListBox.h"
#include "Oxal_Types.h"

#include <QPointer>

#include <array>

class TOxalBitBtn;

// A list of picked records that keeps its add, remove and remove-all buttons
// on its own parent, in a column along its left edge: they follow the list's
// place, size, state, IntValue, name and parent.
class TOxalBtnTextListBox : public TOxalTextListBox
{
    Q_OBJECT
public:
    static constexpr int ButtonSize = 22;

    explicit TOxalBtnTextListBox(QWidget *parent = nullptr);
    ~TOxalBtnTextListBox() override;

    TOxalBitBtn *AddBtn() const { return m_buttons[0]; }
    TOxalBitBtn *RemBtn() const { return m_buttons[1]; }
    TOxalBitBtn *RemAllBtn() const { return m_buttons[2]; }

    void SetIntValue(int value) override;
    void setVisible(bool visible) override;

    // Each runs on its button's click, with the button as sender.
    const TOxalNotifyEvent &OnAddClick() const { return m_onAddClick; }
    void SetOnAddClick(TOxalNotifyEvent handler) { m_onAddClick = std::move(handler); }
    const TOxalNotifyEvent &OnRemClick() const { return m_onRemClick; }
    void SetOnRemClick(TOxalNotifyEvent handler) { m_onRemClick = std::move(handler); }
    const TOxalNotifyEvent &OnRemAllClick() const { return m_onRemAllClick; }
    void SetOnRemAllClick(TOxalNotifyEvent handler) { m_onRemAllClick = std::move(handler); }

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    TOxalBitBtn *newButton(TColor color, const QString &hint, TOxalNotifyEvent *handler);
    QList<TOxalBitBtn *> buttons() const;
    void nameButtons();
    void placeButtons();
    void followParent();

    TOxalNotifyEvent m_onAddClick;
    TOxalNotifyEvent m_onRemClick;
    TOxalNotifyEvent m_onRemAllClick;
    // Add, remove, remove all; a button freed elsewhere is forgotten.
    std::array<QPointer<TOxalBitBtn>, 3> m_buttons;
};
