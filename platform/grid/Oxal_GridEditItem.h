#pragma once

#include "Oxal_FormatFloat.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

// One shared editor of the repository: how a cell of every column pointing
// to it is shown and edited. Columns keep a pointer, never a copy, so a
// change here reaches all of them through changed().
class TOxalGridEditItem : public QObject
{
    Q_OBJECT

public:
    enum Kind { Text, CheckBox, ImageCombo, Amount, Date, DateTime, Time, ButtonEdit, Memo };

    struct ImageComboEntry
    {
        QVariant value;
        QString description;
        int imageIndex = -1;
    };

    TOxalGridEditItem(Kind kind, const QString &name, QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    QString name() const { return objectName(); }

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // Check box: the stored values of the three states and their texts. A
    // value that is neither checked nor unchecked is grayed; an empty value
    // is unchecked when nullAsUnchecked is on.
    void setCheckValues(const QVariant &checked, const QVariant &unchecked, const QVariant &grayed);
    void setCheckTexts(const QString &checked, const QString &unchecked, const QString &grayed);
    QVariant checkedValue() const { return m_checkValues[0]; }
    QVariant uncheckedValue() const { return m_checkValues[1]; }
    QVariant grayedValue() const { return m_checkValues[2]; }
    QString checkText(Qt::CheckState state) const;
    bool allowGrayed() const { return m_allowGrayed; }
    void setAllowGrayed(bool allow);
    bool nullAsUnchecked() const { return m_nullAsUnchecked; }
    void setNullAsUnchecked(bool on);
    Qt::CheckState checkState(const QVariant &value) const;
    // The value a click stores: unchecked and grayed go to checked, checked
    // to grayed when that state is allowed, else to unchecked.
    QVariant valueAfterClick(const QVariant &value) const;

    // Image combo: value to description and picture.
    void setEntries(const QList<ImageComboEntry> &entries);
    const QList<ImageComboEntry> &entries() const { return m_entries; }
    int entryOf(const QVariant &value) const;
    void setImages(const QList<QIcon> &images);
    QIcon image(int index) const { return index >= 0 && index < m_images.size() ? m_images[index] : QIcon(); }
    bool showDescriptions() const { return m_showDescriptions; }
    void setShowDescriptions(bool show);
    // A picture list that shows no descriptions: its cells hold a picture alone.
    bool showsPicturesOnly() const { return m_kind == ImageCombo && !m_showDescriptions; }
    // The description of the value's entry, shown or not; empty for no entry.
    QString description(const QVariant &value) const;
    bool immediatePost() const { return m_immediatePost; }
    void setImmediatePost(bool post);

    // Amount: the display mask of the number formatter ("" shows the value plainly).
    QString displayFormat() const { return m_displayMask.mask(); }
    void setDisplayFormat(const QString &mask);
    void setSeparators(const TOxalNumberSeparators &separators);
    const TOxalNumberSeparators &separators() const { return m_separators; }

    // Date, date-time and time: the Qt display form used by the editor.
    QString dateTimeFormat() const { return m_dateTimeFormat; }
    void setDateTimeFormat(const QString &format);

    // Button edit.
    int buttonCount() const { return m_buttonCount; }
    void setButtonCount(int count);

    // Memo pop-up.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    int popupWidth() const { return m_popupWidth; }
    void setPopupWidth(int width);

    // The text a cell of this item shows for a value (check boxes: none).
    QString displayText(const QVariant &value) const;

signals:
    void changed();
    void buttonClicked(int button);

private:
    template <typename T> void update(T &member, const T &value);

    Kind m_kind;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_readOnly = false;
    QVariant m_checkValues[3];
    QString m_checkTexts[3];
    bool m_allowGrayed = false;
    bool m_nullAsUnchecked = false;
    QList<ImageComboEntry> m_entries;
    QList<QIcon> m_images;
    bool m_showDescriptions = true;
    bool m_immediatePost = false;
    TOxalFloatMask m_displayMask; // read once, not once per cell
    TOxalNumberSeparators m_separators;
    QString m_dateTimeFormat;
    int m_buttonCount = 1;
    int m_maxLength = 0;
    int m_popupWidth = 0;
};
