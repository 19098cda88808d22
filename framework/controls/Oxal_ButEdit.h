#pragma once

#include "Oxal_EditOptions.h"
#include "Oxal_ShortCut.h"
#include "Oxal_Types.h"

#include <QFrame>

class TOxalBitBtn;
class TOxalEdit;
class TOxalImageList;

// A text edit with a small button at its right end that opens a picker; the
// window treats the pair as one control. The button keeps the picked record's
// keys (StrValue, StrValue2, IntValue) beside the shown text.
class TOxalButEdit : public QFrame
{
    Q_OBJECT
public:
    explicit TOxalButEdit(QWidget *parent = nullptr);

    TOxalEdit *Edit() const { return m_edit; }
    TOxalBitBtn *Button() const { return m_button; }

    // "0" shows as an empty text unless DisplayZero.
    QString Text() const;
    void SetText(const QString &text);
    bool DisplayZero = true;

    int BtnWidth() const { return m_btnWidth; }
    void SetBtnWidth(int value);
    // Both parts; reading gives the edit's state.
    bool Enabled() const;
    void SetEnabled(bool value);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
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

    void SetFocus();
    bool Focused() const;
    void SetSelStart(int position);

Q_SIGNALS:
    void OnChange();
    void OnBtnClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The height from the edit's font, then the parts' places.
    virtual void AdjustLayout();
    void AdjustHeight();

private:
    TOxalEdit *m_edit;
    TOxalBitBtn *m_button;
    int m_btnWidth = 20;
    bool m_adjusting = false;
};

// A short code typed or picked on the left, its description shown read-only
// to the right of the button.
class TOxalKodButEdit : public TOxalButEdit
{
    Q_OBJECT
public:
    explicit TOxalKodButEdit(QWidget *parent = nullptr);

    TOxalEdit *DescrEdit() const { return m_descr; }
    QString Descr() const;
    void SetDescr(const QString &value);
    void SetDescrColor(TColor value);
    int EditWidth() const { return m_editWidth; }
    // At most the panel width less 50.
    void SetEditWidth(int value);
    int Gap() const { return m_gap; }
    // 0 to 15.
    void SetGap(int value);

protected:
    void AdjustLayout() override;

private:
    TOxalEdit *m_descr = nullptr;
    int m_editWidth = 100;
    int m_gap = 0;
};
