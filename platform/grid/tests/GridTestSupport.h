#pragma once

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringList>
#include <QTableView>
#include <QtTest>

// Shared by the grid tests: a dataset of towns, a view over it shown in a
// window, and a comparison that folds case and accents as the framework's
// text comparison does.

inline void fillTowns(TOxalDataSet &ds, const QStringList &towns)
{
    if (!ds.isActive()) {
        ds.addField(QStringLiteral("ID"), TOxalFieldType::Integer);
        ds.addField(QStringLiteral("TOWN"), TOxalFieldType::WideString, 40);
        ds.addField(QStringLiteral("FLAG"), TOxalFieldType::String, 1);
        ds.addField(QStringLiteral("AMOUNT"), TOxalFieldType::Float);
        ds.open();
    }
    for (const QString &town : towns) {
        ds.append();
        ds.fieldByName(QStringLiteral("ID")).setInteger(ds.recordCount() + 1);
        ds.fieldByName(QStringLiteral("TOWN")).setString(town);
        ds.post();
    }
    ds.first();
}

inline TOxalGridColumn *addColumn(TOxalGridTableView &view, const QString &field)
{
    TOxalGridColumn *column = view.createColumn(field);
    column->fieldName = field;
    column->caption = field;
    return column;
}

// The view over the dataset with one plain column per field named.
inline void bindView(TOxalGridDBTableView &view, TOxalDataSet &ds, const QStringList &fields)
{
    view.setDataSet(&ds);
    for (const QString &field : fields)
        addColumn(view, field);
    view.columnsChanged();
}

inline QString foldedText(const QString &text)
{
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.toCaseFolded();
}

inline int foldedCompare(const QVariant &first, const QVariant &second)
{
    return foldedText(first.toString()).compare(foldedText(second.toString()));
}

inline QStringList shownColumn(const TOxalGridTableView &view, int column)
{
    QStringList texts;
    for (int row = 0; row < view.rowCount(); ++row)
        texts << view.displayText(row, column);
    return texts;
}

inline bool showView(QWidget &view)
{
    view.resize(600, 400);
    view.show();
    return QTest::qWaitForWindowExposed(&view, 60000);
}

// A drag that enters `target`, moves to `at` and drops there, as the
// platform's drag would deliver it. True when the drop was taken.
inline bool dropData(QWidget *target, const QMimeData *data, const QPoint &at)
{
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Types text of any script, one key press per character (QTest's own key
// clicks take Latin-1 only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}
