// Reads a 200 KB formatted e-mail (Greek text, mixed styles) from RTF into a
// QTextDocument and writes it back, against the same text loaded as HTML
// into a QTextDocument and written back as HTML (the practical peer), in one
// run; prints the time ratio of each round and their minimum, median and
// maximum.

#include "Ek_RichText.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr qsizetype TargetBytes = 200 * 1024;
constexpr int Rounds = 9;

// Grows the document in groups of 40 blocks until its RTF reaches TargetBytes. The size is tested
// once per group, so the result can overshoot by up to one group. Every choice of style comes from
// the loop counters, which makes the text and formatting the same in each run.
void fillEmail(QTextDocument &document)
{
    const QString words[] = {QStringLiteral("Αξιότιμε κύριε Παπαδόπουλε, "), QStringLiteral("σας ενημερώνουμε ότι "),
                             QStringLiteral("η δικάσιμος της υπόθεσης "), QStringLiteral("ορίστηκε για την 15η Μαρτίου "),
                             QStringLiteral("στο Πρωτοδικείο Αθηνών. "), QStringLiteral("Παρακαλούμε να προσκομίσετε "),
                             QStringLiteral("τα σχετικά έγγραφα έγκαιρα. ")};
    const QString fonts[] = {QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Times New Roman")};
    const QColor colors[] = {Qt::black, QColor(0xC0, 0, 0), QColor(0, 0, 0x80), QColor(0, 0x80, 0)};
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignJustify, Qt::AlignHCenter, Qt::AlignRight};
    QTextCursor cursor(&document);
    // Writes the whole document to RTF before each group just to measure it, which is slow but
    // happens before any timing starts.
    for (int paragraph = 0; Ek_DocumentToRtf(document).size() < TargetBytes; ++paragraph) {
        for (int chunk = 0; chunk < 40; ++chunk) {
            // A new format for each block keeps a margin or background set for one group from
            // carrying over to the next.
            QTextBlockFormat block;
            block.setAlignment(alignments[paragraph % 4]);
            // Groups 1, 4, 7 and 10 get left margins of 20, 80, 40 and 0.
            if (paragraph % 3 == 1)
                block.setLeftMargin(20 * (paragraph % 5));
            if (paragraph % 7 == 3)
                block.setBackground(QColor(0xFF, 0xFF, 0xE0));
            cursor.insertBlock(block);
            for (int i = 0; i < 7; ++i) {
                // Moves on by one per block, so the same word meets a different style in the next
                // block. For n = 5 the text is Times New Roman, 12 point, bold, in colors[1] and
                // highlighted, since 5 % 11 is 5.
                const int n = paragraph * 40 + chunk + i;
                QTextCharFormat format;
                format.setFontFamilies({fonts[n % 3]});
                format.setFontPointSize(10 + 2 * (n % 4));
                if (n % 5 == 0)
                    format.setFontWeight(QFont::Bold);
                if (n % 6 == 1)
                    format.setFontItalic(true);
                if (n % 9 == 2)
                    format.setFontUnderline(true);
                // Multiples of 4 leave the foreground unset, so the output also has runs that
                // carry no colour of their own.
                if (n % 4)
                    format.setForeground(colors[n % 4]);
                if (n % 11 == 5)
                    format.setBackground(QColor(0xFF, 0xFF, 0));
                cursor.insertText(words[i], format);
            }
        }
    }
}

double elapsedMs(QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QGuiApplication, whose constructor picks the platform plugin. A value
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextDocument source;
    fillEmail(source);
    const QByteArray rtf = Ek_DocumentToRtf(source);
    const QString html = source.toHtml();
    std::printf("e-mail: %.0f KB of RTF, %.0f KB of HTML, %d paragraphs\n", rtf.size() / 1024.0,
                html.toUtf8().size() / 1024.0, source.blockCount());

    std::vector<double> ratios;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // Lives until the end of the round, as peer does, so tearing down either document falls
        // outside both timings.
        QTextDocument ours;
        if (!Ek_RtfToDocument(rtf, ours))
            return 1;
        const QByteArray written = Ek_DocumentToRtf(ours);
        const double oursMs = elapsedMs(timer);
        // Resets the clock, so oursMs has to be read before it.
        timer.restart();
        QTextDocument peer;
        peer.setHtml(html);
        const QString back = peer.toHtml();
        const double peerMs = elapsedMs(timer);
        // Looks at both results only after both times are taken; an empty one ends the benchmark
        // instead of yielding a meaningless ratio.
        if (written.isEmpty() || back.isEmpty())
            return 1;
        ratios.push_back(oursMs / peerMs);
        std::printf("round %d: RTF read and written %.1f ms, HTML loaded and written %.1f ms, ratio %.2f\n", round + 1,
                    oursMs, peerMs, oursMs / peerMs);
    }
    std::sort(ratios.begin(), ratios.end());
    // With nine sorted ratios, index 9 / 2 = 4 is the true middle one.
    std::printf("ratio RTF / HTML time: min %.2f, median %.2f, max %.2f (goal: at most 2)\n", ratios.front(),
                ratios[ratios.size() / 2], ratios.back());
    return 0;
}
