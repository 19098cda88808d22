/*
 * Declares a pane that edits an object, a band or a page of a report, with a show method for each
 * and one for when nothing is chosen. Data comes in as const references and goes out as functions:
 * an edit is a callable that takes the object, band or page to change, so the receiver decides
 * when and on which copy it runs. The private helpers tie an editor to a setter or field accessor,
 * and the undo text travels beside the edit.
 */
#pragma once

#include "Oxal_ReportTemplate.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class QTextEdit;

// The designer's properties pane: what the chosen object, band or page is,
// each value edited in place. An edit is handed back as a change to apply,
// so that the designer can put it on its undo stack; the pane never changes
// a template itself.
class TOxalReportDesignProperties : public QWidget
{
    Q_OBJECT
public:
    using ObjectEdit = std::function<void(TOxalReportObject &)>;
    using BandEdit = std::function<void(TOxalReportBand &)>;
    using PageEdit = std::function<void(TOxalReportPage &)>;

    explicit TOxalReportDesignProperties(QWidget *parent = nullptr);
    void showObject(const TOxalReportObject &object);
    void showBand(const TOxalReportBand &band, const QStringList &dataSets);
    void showPage(const TOxalReportPage &page);
    void showNothing();

    // Each edit names itself for the undo stack's list.
    std::function<void(const QString &what, const ObjectEdit &edit)> objectEdited;
    // The three callbacks start empty, and calling an empty std::function throws
    // std::bad_function_call, so they have to be set before an edit is sent through them. The edit
    // arrives by const reference: a receiver that wants to run it again, for redo, has to keep its
    // own copy, and whatever the edit captures must still be valid then.
    std::function<void(const QString &what, const BandEdit &edit)> bandEdited;
    std::function<void(const QString &what, const PageEdit &edit)> pageEdited;

    // The editors, by their captions' meaning, for keyboard use and tests.
    QLineEdit *objectName = nullptr;
    QDoubleSpinBox *left = nullptr;
    QDoubleSpinBox *top = nullptr;
    QDoubleSpinBox *width = nullptr;
    QDoubleSpinBox *height = nullptr;
    QPlainTextEdit *text = nullptr;
    // A rich text's content, formatted as it prints.
    QTextEdit *richText = nullptr;
    QLineEdit *subReportPage = nullptr;
    QLineEdit *parentBand = nullptr;

private:
    QWidget *buildObjectForm();
    static void addStyleKeys(QTextEdit *editor);
    QWidget *buildBandForm();
    QWidget *buildPageForm();
    void setObjectRowsFor(TOxalReportObjectKind kind);
    void editObject(const QString &what, const ObjectEdit &edit);
    QDoubleSpinBox *lengthBox(double maximum, const QString &suffix);
    QComboBox *choiceBox(const QStringList &choices);
    void onObjectLength(QDoubleSpinBox *box, const QString &what, std::function<void(QRectF &, double)> set);
    // The accessor returns a reference into the object it is given, so one function serves both to
    // read the colour and to write it. A lambda passed here needs an explicit QColor & return
    // type, since a deduced one would be a copy.
    void onObjectColour(QLineEdit *edit, const QString &what, std::function<QColor &(TOxalReportObject &)> field);
    void onBandLength(QDoubleSpinBox *box, const QString &what, std::function<void(TOxalReportBand &, double)> set);
    void onPageLength(QDoubleSpinBox *box, const QString &what, std::function<void(TOxalReportPage &, double)> set);

    // Has no default value, unlike the pointers below it, so the constructor must set it before
    // anything reads it.
    QStackedWidget *m_stack;
    QFormLayout *m_objectForm = nullptr;
    bool m_loading = false;
    // Starts as Memo before an object has been shown, so this value alone does not prove that a
    // memo is on display.
    TOxalReportObjectKind m_objectKind = TOxalReportObjectKind::Memo;

    QCheckBox *m_visible = nullptr;
    QFontComboBox *m_font = nullptr;
    QDoubleSpinBox *m_fontSize = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QCheckBox *m_underline = nullptr;
    QLineEdit *m_fontColour = nullptr;
    QLineEdit *m_fillColour = nullptr;
    QLineEdit *m_frameColour = nullptr;
    QDoubleSpinBox *m_frameWidth = nullptr;
    QComboBox *m_align = nullptr;
    QComboBox *m_valign = nullptr;
    QComboBox *m_rotation = nullptr;
    QCheckBox *m_wordWrap = nullptr;
    QCheckBox *m_html = nullptr;
    QComboBox *m_shape = nullptr;
    QComboBox *m_barcodeKind = nullptr;
    QCheckBox *m_showText = nullptr;
    QLineEdit *m_picture = nullptr;

    QLineEdit *m_bandName = nullptr;
    QDoubleSpinBox *m_bandHeight = nullptr;
    QCheckBox *m_bandVisible = nullptr;
    QComboBox *m_dataSet = nullptr;
    QLineEdit *m_condition = nullptr;
    QCheckBox *m_newPage = nullptr;
    QCheckBox *m_keepTogether = nullptr;
    QSpinBox *m_columns = nullptr;
    QDoubleSpinBox *m_columnWidth = nullptr;
    QDoubleSpinBox *m_columnGap = nullptr;
    QFormLayout *m_bandForm = nullptr;

    QLineEdit *m_pageName = nullptr;
    // The template keeps paper sizes and margins in millimetres, while band and object sizes are
    // in report units; the scene multiplies only the former by OxalReportUnitsPerMm.
    QDoubleSpinBox *m_paperWidth = nullptr;
    QDoubleSpinBox *m_paperHeight = nullptr;
    QDoubleSpinBox *m_margins[4] = {};
    QCheckBox *m_pageVisible = nullptr;
};
