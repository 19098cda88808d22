#pragma once

#include "Oxal_EditOptions.h"
#include "Oxal_ShortCut.h"
#include "Oxal_Types.h"

#include <QFrame>

class TOxalBitBtn;
class TOxalCustomEdit;
class TOxalEdit;
class TOxalImageList;

// What the edits with a browse button share, the plain ones and the
// data-aware ones alike: a borderless panel holding a framework edit and a
// button at its right end (and, for the code edits, a read-only description
// right of the button), the layout of the parts, and the properties that the
// panel hands on to them. The window treats the panel as one control.
class TOxalButEditPanel : public QFrame
{
    Q_OBJECT
public:
    // "0" shows as an empty text unless DisplayZero.
    QString Text() const;
    void SetText(const QString &text);
    bool DisplayZero = true;

    int BtnWidth() const { return m_btnWidth; }
    // At least 16.
    void SetBtnWidth(int value);
    // Both parts; reading gives the edit's state.
    bool Enabled() const;
    void SetEnabled(bool value);
    void SetCtl3D(bool value);

    QString ObjID() const;
    void SetObjID(const QString &value);
    void SetEdOptions(TOxalEditOptions value);
    void SetSpecialKey(TShortCut value);
    TColor Color() const;
    void SetColor(TColor value);
    void SetFocusColor(TColor value);

    QString BtnCaption() const;
    void SetBtnCaption(const QString &value);
    void SetBtnHint(const QString &value);
    void SetBtnColor(TColor value);
    void SetImages(TOxalImageList *images);
    void SetImageIndex(int value);
    void SetNumGlyphs(int value);
    QString StrValue() const;
    void SetStrValue(const QString &value);
    QString StrValue2() const;
    void SetStrValue2(const QString &value);
    int IntValue() const;
    void SetIntValue(int value);

    TOxalBitBtn *Button() const { return m_button; }
    void SetFocus();
    bool Focused() const;
    void SetSelStart(int position);

Q_SIGNALS:
    void OnChange();
    void OnBtnClick();

protected:
    // The panel takes the edit over. buttonInset: how much lower than the
    // panel the button of an edit without description stands.
    TOxalButEditPanel(TOxalCustomEdit *edit, int buttonInset, QWidget *parent);

    TOxalCustomEdit *editPart() const { return m_edit; }

    // The code edits: the description right of the button.
    void addDescription();
    TOxalEdit *DescrEdit() const { return m_descr; }
    QString Descr() const;
    void SetDescr(const QString &value);
    // Also its focus colour, so that it keeps the colour when focused.
    void SetDescrColor(TColor value);
    TColor DescrColor() const;
    int EditWidth() const { return m_editWidth; }
    // At most the panel width less 50.
    void SetEditWidth(int value);
    int Gap() const { return m_gap; }
    // 0 to 15.
    void SetGap(int value);

    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The height from the edit's font, then the parts' places.
    void AdjustLayout();
    void AdjustHeight();

private:
    void layoutWithDescription();

    TOxalCustomEdit *m_edit;
    TOxalBitBtn *m_button;
    TOxalEdit *m_descr = nullptr;
    int m_btnWidth = 20;
    int m_buttonInset;
    int m_editWidth = 100;
    int m_gap = 0;
    bool m_adjusting = false;
};
