#pragma once

#include <QComboBox>

class TOxalDataSet;
class TOxalField;
class TOxalFieldDataLink;

// The combo box bound to a field: it shows the field's text (in the list,
// or typed in an editable box), lets the user change it only while the link
// can edit (the change puts the dataset into edit state), writes the text
// when the box is left or the dataset posts, and brings the stored value back
// on Escape. ObjID is free for the window's use.
class TOxalDbComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TOxalDbComboBox(QWidget *parent = nullptr);

    TOxalDataSet *DataSource() const;
    void SetDataSource(TOxalDataSet *dataSet);
    QString DataField() const;
    void SetDataField(const QString &name);
    TOxalField *Field() const;
    TOxalFieldDataLink *DataLink() const { return m_link; }
    bool ReadOnly() const;
    void SetReadOnly(bool value);

    QString ObjID;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void dataChange();
    void editingChange();
    bool updateData(QString &error);
    void userChose();
    bool changesValue(const QKeyEvent *event) const;

    TOxalFieldDataLink *m_link;
};
