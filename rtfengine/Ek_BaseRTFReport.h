#pragma once

#include "Ek_BaseReport.h"
#include "Ek_Color.h"
#include "Ek_FontTracker.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>

class TEkImageFormat;

// The output colour table: entry index = RTF colour number.
class TEkColorStringList : public QStringList {
public:
    // Index of the entry `s`, appended (after the automatic colour ";" when
    // the list is empty) when missing.
    int UseColor(const QString &s);
};

// One stretch of the temporary output followed by the table it stands for.
struct TEkOutTabRec {
    qint64 n1 = 0;
    qint64 n2 = 0;
    qint32 id = 0; // ckFontTable, ckColorTable, ckStyleSheet, ckDocInfo or 0
};

// The RTF side of the report: plain text to RTF, the template's font,
// colour and style tables read and written back, and the output assembly.
class TEkBaseRTFReport : public TEkBaseReport {
public:
    TEkBaseRTFReport();

    // The character set given to a template font that names none.
    quint8 Charset() const { return m_charset; }
    void SetCharset(quint8 value) { m_charset = value; }
    quint16 Lang() const { return m_lang; }
    void SetLang(quint16 value) { m_lang = value; }
    TEkRTFOptions Options() const { return m_options; }
    void SetOptions(TEkRTFOptions value) { m_options = value; }
    bool hasOption(TEkRTFOption option) const { return m_options & option; }

    // A value as RTF text that every reader shows as it is: in the code page
    // of the font in use at the end of the output, \u escapes for the rest.
    QString txt2rtf(const QString &s) const;

    // Lets the host size and frame each picture before it is written.
    std::function<void(int formatIndex, TEkImageFormat &imageFormat)> OnImageFormat;

    // Template reading shared by the table readers and the command scanner.
    // Past the end both give byte 26.
    char ReadTemplateChar();
    QByteArray PeekTemplate(int n) const;
    // Whether the bytes at the read position spell `word` (any letter case)
    // followed by a character that is not a letter.
    bool templateContinuesWith(const char *word) const;

    void ReadFontTable();
    void ReadColorTable();
    void ReadStyleSheet();
    void ReadDocInfo();
    bool isFontTableRead() const { return m_isFontTable; }
    bool isColorTableRead() const { return m_isColorTable; }
    bool isStyleSheetRead() const { return m_isStyle; }
    bool isDocInfoRead() const { return m_isDocInfo; }

    void AddOutTable(qint32 id);
    void WriteFontTable();
    void WriteColorTable();
    void WriteStyleSheet();
    // Copies the temporary stream into the output, the tables in their places.
    void assembleOutput();

    QStringList &fonts() { return m_fonts; }
    TEkColorStringList &colors() { return m_colors; }
    QStringList &styles() { return m_styles; }
    const QStringList &docInfo() const { return m_docInfo; }
    const QList<TEkColor> &documentColors() const { return m_docColors; }
    const QList<TEkColor> &defaultColors() const { return m_defaultColors; }

    // State of the command scanner.
    int FKwdPnt = -1;
    int FLastBoundaryPnt = -1;
    bool FInTable = false;
    bool FTableRowOpen = false;
    int FUnicodeSkipCount = 1;
    QList<int> FUcStack;
    int popUnicodeSkipCount() { return FUcStack.isEmpty() ? 0 : FUcStack.takeLast(); }

    // Clears the tables, the output table and the scanner state for a run.
    void resetRtfState();

    QString CreateFileName(const QString &directory, const QString &prefix) const;
    QString CreateFileName(const QString &directory, const QString &prefix, const QString &extension) const;

protected:
    void outputWritten(const char *data, qint64 count) override { m_fontTracker.feed(data, count); }

private:
    // The code page of the font in use, none when its character set is not one the engine knows.
    const EkCodePage *currentFontCodePage() const;
    QStringList readTopLevelGroups(const char *keyword);
    void writeTableMarker(qint32 kind);

    quint8 m_charset = 161;
    quint16 m_lang = 0;
    TEkRTFOptions m_options = eoGraphicsBinary | eoDotAsColon;
    QStringList m_fonts;
    TEkColorStringList m_colors;
    QStringList m_styles;
    QStringList m_docInfo;
    bool m_isFontTable = false;
    bool m_isColorTable = false;
    bool m_isStyle = false;
    bool m_isDocInfo = false;
    QList<TEkColor> m_docColors;
    QList<TEkColor> m_defaultColors;
    QList<TEkOutTabRec> m_outTable;
    EkFontTracker m_fontTracker;
};
