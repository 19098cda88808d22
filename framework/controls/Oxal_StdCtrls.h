#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <functional>

// The framework's plain controls: the toolkit's controls with the free
// identifier ObjID, and the few list operations the windows need again and
// again. Item objects are integers (record IDs, codes, bits) kept with the item.

class TOxalLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
    QString ObjID;
};

class TOxalCustomLabel : public TOxalLabel
{
public:
    using TOxalLabel::TOxalLabel;
};

class TOxalPanel : public QFrame
{
public:
    using QFrame::QFrame;
    QString ObjID;
};

class TOxalGroupBox : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;
    QString ObjID;
};

class TOxalImage : public QLabel
{
public:
    using QLabel::QLabel;
    QString ObjID;
};

class TOxalBevel : public QFrame
{
public:
    using QFrame::QFrame;
    QString ObjID;
};

class TOxalScrollBox : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QString ObjID;
};

class TOxalSplitter : public QSplitter
{
public:
    using QSplitter::QSplitter;
    QString ObjID;
};

class TOxalTabControl : public QTabBar
{
public:
    using QTabBar::QTabBar;
    QString ObjID;
};

class TOxalToolBar : public QToolBar
{
public:
    using QToolBar::QToolBar;
    QString ObjID;
};

class TOxalCheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;
    QString ObjID;
};

class TOxalRadioButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;
    QString ObjID;
};

class TOxalMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
};

class TOxalRichEdit : public QTextEdit
{
public:
    using QTextEdit::QTextEdit;
};

class TOxalOpenDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
};

class TOxalSaveDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
};

class TOxalStatusbar : public QStatusBar
{
public:
    using QStatusBar::QStatusBar;
};

class TOxalTabSheet : public QWidget
{
public:
    using QWidget::QWidget;
};

class TTntTabSheet : public TOxalTabSheet
{
public:
    using TOxalTabSheet::TOxalTabSheet;
};

class TOxalToolButton : public QToolButton
{
public:
    using QToolButton::QToolButton;
};

class TtntToolButton : public TOxalToolButton
{
public:
    using TOxalToolButton::TOxalToolButton;
};

// Item objects of the lists and combo boxes: stored in the item's user role.
class TOxalListBox : public QListWidget
{
public:
    using QListWidget::QListWidget;
    QString ObjID;

    void AddItem(const QString &text, int object);
    int ItemObject(int index) const;
    // The objects of all items in list order, joined by ",".
    QString Get_Objects_IDS() const;
};

class TOxalComboBox : public QComboBox
{
    Q_OBJECT
public:
    // Whether the item may be chosen with the mouse; the keyboard is not filtered.
    using TGetEnabledMethod = std::function<bool(TOxalComboBox *sender, int index)>;

    explicit TOxalComboBox(QWidget *parent = nullptr);
    QString ObjID;

    void AddItem(const QString &text, int object);
    int ItemObject(int index) const;
    void SelectByObjAsInt(int object, bool select1stInFail);
    // -1 without a selection (also when an item carries -1).
    int ObjSelectedAsInt() const;
    void DeleteByObjAsInt(int object);
    void SetOnGetItemIsEnabled(TGetEnabledMethod method) { m_getItemIsEnabled = std::move(method); }
    // The list item under the last mouse press in the drop-down list.
    int ClickedItem() const { return m_clickedItem; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int indexOfObject(int object) const;

    TGetEnabledMethod m_getItemIsEnabled;
    int m_clickedItem = -1;
};

class TOxalCheckListBox : public QListWidget
{
public:
    using QListWidget::QListWidget;
    QString ObjID;

    void AddItem(const QString &text, int object);
    int ItemObject(int index) const;
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);

    QString Get_Checked_IDS() const;
    // Unchecks all, then checks the first item of each number of the comma
    // list; blanks, empty pieces, non-numbers and unknown numbers are skipped.
    void Set_Checked_IDS(const QString &value);
    int CheckedCount() const;
    // The sum of the checked items' objects (their bit mask when distinct bits).
    int ObjSelectedAsInt() const;
    // Checks exactly the items whose object shares a bit with the mask.
    void SelectByObjAsInt(int mask);
    void SetAnObjChecked(int object);
    bool IsAnObjChecked(int object) const;

private:
    int indexOfObject(int object) const;
};

class TOxalPageControl : public QTabWidget
{
public:
    using QTabWidget::QTabWidget;
    QString ObjID;

    int VisiblePageCount() const;
    // Activates the page at this position among the pages whose tab is shown.
    void SetVisiblePage(int position);
};
