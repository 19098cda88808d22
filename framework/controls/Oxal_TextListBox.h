#pragma once

#include "Oxal_NotifyEvent.h"
#include "Oxal_StdCtrls.h"

#include <QStringList>

#include <functional>

// What the list panels report for each button click: the clicked button, the
// list's IntValue and the button's (1 add, 2 remove, 3 remove all).
using TOnListBoxButtonClicked = std::function<void(QObject *sender, int LBIntValue, int BtnIntValue)>;

// A list box of picked records: every item carries its record ID, and the
// whole list is written and read as a comma list of IDs (settings, SQL
// in-lists). A standard list scrolls sideways as far as its widest item.
class TOxalTextListBox : public TOxalListBox
{
    Q_OBJECT
public:
    enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

    explicit TOxalTextListBox(QWidget *parent = nullptr);
    ~TOxalTextListBox() override;

    QString Version() const { return {}; }
    void SetVersion(const QString &) {}
    int IntValue() const { return m_intValue; }
    virtual void SetIntValue(int value);
    int Tag = 0;

    TListBoxStyle Style() const { return m_style; }
    void SetStyle(TListBoxStyle value);
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int value);
    int TabWidth() const { return m_tabWidth; }
    void SetTabWidth(int value);
    // The widest item's width and so the sideways scroll extent, in pixels.
    int HorizontalExtent() const { return m_maxWidth; }

    // Lines of at most idsPerLine IDs each, joined by ",".
    void Get_Objects_IDs_Strings(QStringList *strings, int idsPerLine) const;
    // Replaces all items by the first 50 IDs of the comma list, IDs of 0
    // dropped; each item's text is its ID until the window names it.
    void Set_Objects_IDs_AsString(const QString &ids);
    void SelectByObjAsInt(int id, bool select1stInFail);
    void DeleteByObjAsInt(int id);
    // -1 when no item is selected.
    int ObjSelectedAsInt() const;
    int SelectedIndex() const;
    int IndexOfObject(int id) const;

protected:
    void updateGeometries() override;
    void changeEvent(QEvent *event) override;

private:
    bool tracksExtent() const { return m_style == lbStandard; }
    int itemWidth(int row) const;
    void recomputeExtent();
    void onRowsInserted(int first, int last);
    void onRowsAboutToBeRemoved(int first, int last);
    void onRowsRemoved();

    int m_intValue = 0;
    TListBoxStyle m_style = lbStandard;
    int m_itemHeight = 16;
    int m_tabWidth = 0;
    int m_maxWidth = 0;
    bool m_widestRemoved = false;
};
