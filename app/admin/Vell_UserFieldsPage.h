#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QPlainTextEdit;
class TOxalDataSet;

// The page "Πρόσθετα Πεδία" of the user card: the user-defined fields of
// users that the logged-in user may see (texts 11000-11099 in
// USR_USRSTR<n>, numbers 11200-11299 in USR_USRNUM<n>, each control named
// "V" + the field's ID, disabled where he may not edit it) above the notes.
class TVell_UserFieldsPage : public QWidget
{
    Q_OBJECT
public:
    explicit TVell_UserFieldsPage(QWidget *parent = nullptr);

    // The fields of the labels table at the application level, once.
    void Build(const TOxalDataSet &labels, int level);
    void Load(const TOxalDataSet &user);
    void Store(TOxalDataSet &user) const;
    void SetLocked(bool locked);
    // The columns the shown fields write.
    QStringList Columns() const;

    QPlainTextEdit *MemoEd;
    std::function<void(QObject *)> Edited;

private:
    struct TField
    {
        int id = 0;
        QString column;
        bool number = false;
        bool editable = true;
        QWidget *control = nullptr;
    };
    void addText(TField field, const QString &label, int &top);
    void addNumber(TField field, const QString &label, int &top, int &column);
    void resizeEvent(QResizeEvent *event) override;

    QList<TField> m_fields;
    int m_fieldsBottom = 4;
    bool m_locked = true;
};
