#pragma once

#include "Oxal_EditOptions.h"
#include "Oxal_ShortCut.h"
#include "Oxal_Types.h"

#include <QLineEdit>

// The base of every framework single-line edit: focus colours (one colour with
// the keyboard focus, another without, a third for read-only edits), Enter as
// Tab, the special key, and the free identifier ObjID.
//
// Key handling runs in two steps, as the windows expect: the key-down step
// (special key, OnKeyDown) and then the character step (Enter as Tab, the
// edit's own character rules). Descendants refine either step.
class TOxalCustomEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString ObjID READ ObjID WRITE SetObjID)
    Q_PROPERTY(quint32 FocusColor READ FocusColor WRITE SetFocusColor)
public:
    static constexpr TColor DefaultNotFocusColor = 0xE8FFFF;
    static constexpr TColor DefaultFocusColor = 0x80FFFF;
    static constexpr TColor DefaultReadOnlyTextColor = 0x346767;

    explicit TOxalCustomEdit(QWidget *parent = nullptr);

    const QString &ObjID() const { return m_objId; }
    void SetObjID(const QString &value) { m_objId = value; }

    TOxalEditOptions EdOptions() const { return m_edOptions; }
    void SetEdOptions(TOxalEditOptions value) { m_edOptions = value; }
    TShortCut SpecialKey() const { return m_specialKey; }
    void SetSpecialKey(TShortCut value) { m_specialKey = value; }

    // The colour without focus. SetColor also makes it the read-only colour and
    // shows it at once, even while the edit has the focus.
    virtual TColor Color() const { return m_notFocusColor; }
    virtual void SetColor(TColor value);
    TColor FocusColor() const { return m_focusColor; }
    // Only stored: the next focus gain shows it. clNone keeps the colour.
    void SetFocusColor(TColor value) { m_focusColor = value; }
    TColor ReadOnlyColor() const { return m_readOnlyColor; }
    void SetReadOnlyColor(TColor value) { m_readOnlyColor = value; }
    TColor ReadOnlyTextColor() const { return m_readOnlyTextColor; }
    void SetReadOnlyTextColor(TColor value) { m_readOnlyTextColor = value; }
    // The colour shown now.
    TColor CurrentColor() const { return m_currentColor; }

    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool value) { m_autoSelect = value; }

Q_SIGNALS:
    void OnSpecialKey();
    void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    // The width that shows `text` whole: the text in the edit's font, its
    // inner margins, the frame and room for the cursor.
    int widthForText(const QString &text) const;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // The key-down step; true when the key is consumed.
    virtual bool keyDown(QKeyEvent *event);
    // The character step for keys that carry text (and Enter); true when consumed.
    virtual bool keyPress(QKeyEvent *event);
    // Whether the special key matches (and the rule is on).
    bool isSpecialKey(const QKeyEvent *event) const;
    // Enter as Tab: true when the key was Enter and the focus moved on.
    bool enterAsTab(const QKeyEvent *event);
    // The colour restored on focus loss.
    virtual TColor colorWithoutFocus() const;
    // Read-only for the special key and the colour after focus loss.
    virtual bool editReadOnly() const { return isReadOnly(); }
    void showColor(TColor color);
    void setTextColor(TColor color);

private:
    QString m_objId;
    TShortCut m_specialKey = 0;
    TOxalEditOptions m_edOptions;
    TColor m_notFocusColor = DefaultNotFocusColor;
    TColor m_focusColor = DefaultFocusColor;
    TColor m_readOnlyTextColor = DefaultReadOnlyTextColor;
    TColor m_readOnlyColor;
    TColor m_currentColor = DefaultNotFocusColor;
    bool m_autoSelect = true;
};

// The edit the windows place: the base with a free pointer for the window's use.
class TOxalEdit : public TOxalCustomEdit
{
    Q_OBJECT
public:
    explicit TOxalEdit(QWidget *parent = nullptr);

    void *Data = nullptr;
};
