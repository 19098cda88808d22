#pragma once

#include <QString>

#include <functional>

class QKeyEvent;
class QObject;
class TOxalDataSet;
class TOxalField;
class TOxalFieldDataLink;

// What every bound control publishes of its field data link: the data source
// and field it shows, the link's read-only state, and the link itself. The
// control gives the link its data-change, editing-change and update-data
// steps.
class TOxalFieldBinding
{
public:
    TOxalDataSet *DataSource() const;
    void SetDataSource(TOxalDataSet *dataSet);
    QString DataField() const;
    void SetDataField(const QString &name);
    TOxalField *Field() const;
    // The link's: a read-only control never edits the dataset.
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    TOxalFieldDataLink *DataLink() const { return m_link; }

protected:
    // The link lives as long as the control.
    explicit TOxalFieldBinding(QObject *control);
    ~TOxalFieldBinding() = default;
    TOxalFieldBinding(const TOxalFieldBinding &) = delete;
    TOxalFieldBinding &operator=(const TOxalFieldBinding &) = delete;

    // The control's steps: showing the field, following the link's editing
    // state (may be empty), writing the control's value into the field.
    void setSteps(std::function<void()> dataChange, std::function<void()> editingChange,
                  std::function<bool(QString &error)> updateData);
    // A text change while the link edits is the user's: the link is modified.
    void userTextChanged();
    // Keys that change a text without typing a character: Delete and
    // Shift+Insert when they go down, Backspace, cut and paste as key presses.
    static bool changesTextOnKeyDown(const QKeyEvent *event);
    static bool changesTextOnKeyPress(const QKeyEvent *event);
    // A key that types a printable character.
    static bool typesCharacter(const QKeyEvent *event);
    // An emptied text stores NULL, as in every data form.
    bool storeText(const QString &text, QString &error) const;
    // The dataset's reason when the write failed.
    bool checkWritten(bool written, QString &error) const;

private:
    TOxalFieldDataLink *m_link;
};
