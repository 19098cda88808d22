#pragma once

#include "Oxal_Edit.h"

struct TOxalEditText;

// The base of the edits that hold a value of fixed shape (a number, a time):
// every keystroke, paste and cut passes the edit's own rules, so the text
// always reads as a value; without the focus the edit paints its value view.
class TOxalCustomDigitsEdit : public TOxalCustomEdit
{
    Q_OBJECT
public:
    explicit TOxalCustomDigitsEdit(QWidget *parent = nullptr);

    int IntValue() const { return m_intValue; }
    void SetIntValue(int value) { m_intValue = value; }
    Qt::Alignment Alignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment value) { setAlignment(value); }

    // The text the edit shows while it has no focus, and its colours.
    virtual QString ViewText() const = 0;
    TColor ViewTextColor() const;
    TColor ViewBackgroundColor() const;

    // Cut, paste and the removal of the selection, through the edit's rules.
    void CutToClipboard();
    void PasteFromClipboard();
    void DeleteSelection();

Q_SIGNALS:
    void OnChange();
    void OnInvalidEntry();
    void OnValidChange();

protected:
    // The edit's rules on a copy of its state.
    virtual bool applyKey(TOxalEditText &state, QChar key) const = 0;
    virtual void applyDeleteChar(TOxalEditText &state, QChar key) const = 0;
    virtual void applyDeleteSelection(TOxalEditText &state) const = 0;
    virtual void checkOnEnter() = 0;
    virtual void afterChange() = 0;
    // Whether the view fills its background when read-only.
    virtual bool viewFillsBackground() const = 0;
    virtual Qt::Alignment viewAlignment() const { return alignment(); }

    // Sets the text without firing OnChange.
    void setTextQuietly(const QString &text);
    TOxalEditText currentState() const;
    void applyState(const TOxalEditText &state);
    void typeCharacter(QChar key);

    bool keyDown(QKeyEvent *event) override;
    bool keyPress(QKeyEvent *event) override;
    TColor colorWithoutFocus() const override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void textChangedByEdit();

    int m_intValue = 0;
    int m_holdChange = 0;
};
