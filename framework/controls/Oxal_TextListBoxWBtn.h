#pragma once

#include "Oxal_StdCtrls.h"
#include "Oxal_TextListBox.h"
#include "Oxal_Types.h"

class TOxalBitBtn;
class TOxalImageList;

// A borderless panel holding a list of picked records with a column of three
// buttons on its left (add, remove the selected item, remove all), every
// click of which it reports in one event once SetBtnAllAutoClick has run.
class TOxalTextListBoxWBtn : public TOxalPanel
{
    Q_OBJECT
public:
    explicit TOxalTextListBoxWBtn(QWidget *parent = nullptr);

    TOxalTextListBox *ListBox() const { return m_listBox; }
    TOxalBitBtn *BtnAdd() const { return m_btnAdd; }
    TOxalBitBtn *BtnRem() const { return m_btnRem; }
    TOxalBitBtn *BtnRemAll() const { return m_btnRemAll; }

    int BtnWidth() const { return m_btnWidth; }
    void SetBtnWidth(int value);
    TOxalImageList *Images() const;
    // A list other than the add button's goes to all three, whose captions it clears.
    void SetImages(TOxalImageList *images);

    TOnListBoxButtonClicked OnListBoxButtonClicked;
    void SetBtnAllAutoClick();

    // An empty question removes without asking; a "%s" in it takes the
    // selected item's text. Only Cancel keeps the items.
    bool RemSelected(const QString &question);
    bool RemAll(const QString &question);

    void SetBtnAttr(TOxalBitBtn *button, TColor color, bool useGradient, TColor colorGradTo);
    void SetBtnAllAttr(TColor color, TColor colorGradTo, bool useGradient);
    void SetBtnAllHint(const QString &addHint, const QString &remHint, const QString &remAllHint);
    void ClearBtnText();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    TOxalBitBtn *newButton(const QString &name, int intValue, int imageIndex);
    QList<TOxalBitBtn *> buttons() const { return {m_btnAdd, m_btnRem, m_btnRemAll}; }
    void arrange();
    void buttonClicked(TOxalBitBtn *button);

    TOxalTextListBox *m_listBox;
    TOxalBitBtn *m_btnAdd;
    TOxalBitBtn *m_btnRem;
    TOxalBitBtn *m_btnRemAll;
    int m_btnWidth = 20;
    bool m_autoClick = false;
};
