// Measuring, drawing and hit-testing mini-HTML with OxalHTMLDraw against
// QTextDocument laying out and drawing the same text as rich text. Both parse
// the text on every call, as painting and every pointer move do.

#include "Oxal_HTMLDraw.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <cstdio>
#include <functional>

namespace {

// Times measuring, drawing and hit-testing on two Greek sample texts, once with OxalHTMLDraw and
// once with a QTextDocument. main sets up one painter over an image and wraps each job in a
// closure that starts again from the text. nanosecondsPerCall repeats that closure for at least
// 300 ms and returns the mean, and compare prints both means in microseconds.
constexpr qint64 kMinimumNanoseconds = 300'000'000;

QString lockText()
{
    return QStringLiteral("<B>Η εγγραφή χρησιμοποιείται από άλλο χρήστη</B><BR>"
                          "Χρήστης: <FONT COLOR=\"#000080\">ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ</FONT> στο σταθμό ΓΡΑΜΜΑΤΕΙΑ-2<BR>"
                          "Από: 15/12/2026 10:32:05, <A href=\"EN_ID|4711\">άνοιγμα ενέργειας</A>");
}

QString longMessage()
{
    const QString paragraph = QStringLiteral(
        "<P align=\"left\"><B>Υπόθεση 2026/%1</B>: ο πελάτης <I>Ιωάννης Κωνσταντίνου</I> έχει "
        "<FONT COLOR=\"#C00000\">ληξιπρόθεσμη</FONT> προθεσμία κατάθεσης υπομνήματος στο "
        "Πρωτοδικείο Αθηνών. Δείτε την <A href=\"EN_ID|%1\">ενέργεια</A> ή την "
        "<A href=\"YP_ID|%1\">υπόθεση</A>.</P>");
    QString text;
    // arg replaces each %1 in the paragraph, so the first one carries 1001 in its heading and in
    // both links. Whole paragraphs are added until the text has 2,000 UTF-16 units, so it usually
    // ends somewhat longer.
    for (int i = 1; text.size() < 2000; ++i)
        text += paragraph.arg(1000 + i);
    return text;
}

double nanosecondsPerCall(const std::function<void()> &call)
{
    call(); // warm the font and glyph caches
    QElapsedTimer timer;
    timer.start();
    qint64 calls = 0;
    while (timer.nsecsElapsed() < kMinimumNanoseconds) {
        call();
        ++calls;
    }
    // Divides the time really spent, not the limit, since the last call runs past it: 1,500 calls
    // in 301 ms give about 200,667 ns each.
    return double(timer.nsecsElapsed()) / double(calls);
}

struct Case {
    const char *name;
    QString text;
};

void compare(const char *operation, const Case &sample, double ours, double peer)
{
    // The ratio is peer over ours: 500 us against 100 us prints 5.0x, so a higher figure favours
    // OxalHTMLDraw.
    std::printf("%-12s %-16s OxalHTMLDraw %9.1f us   QTextDocument %9.1f us   ratio %5.1fx\n", operation,
                sample.name, ours / 1000.0, peer / 1000.0, peer / ours);
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which loads the platform plugin while it is constructed. A
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QImage canvas(640, 480, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    painter.setFont(font);
    const QRect rect(0, 0, 600, 470);

    const Case cases[] = {{"lock text", lockText()}, {"2 KB message", longMessage()}};
    std::printf("(ratio: QTextDocument time / OxalHTMLDraw time)\n");
    for (const Case &sample : cases) {
        const QString &text = sample.text;
        auto peer = [&](const std::function<void(QTextDocument &)> &use) {
            // use is copied because the parameter is gone once peer returns, before the closure
            // runs. The captured references point to objects in main that outlive it.
            return [&, use] {
                QTextDocument document;
                document.setDefaultFont(font);
                document.setHtml(text);
                document.setTextWidth(rect.width());
                use(document);
            };
        };
        auto ours = [&](TOxalHTMLDrawParams params) {
            return [&, params] {
                TOxalHTMLDrawResult result;
                OxalHTMLDraw(painter, text, rect, params, result);
            };
        };

        TOxalHTMLDrawParams measure;
        measure.measureOnly = true;
        // Asking for the size makes the document complete its layout, which is the work to be
        // measured; the size itself is dropped.
        compare("measure", sample, nanosecondsPerCall(ours(measure)),
                nanosecondsPerCall(peer([](QTextDocument &document) { (void)document.size(); })));

        compare("draw", sample, nanosecondsPerCall(ours({})),
                nanosecondsPerCall(peer([&](QTextDocument &document) { document.drawContents(&painter, rect); })));

        TOxalHTMLDrawParams hit;
        hit.hitTest = true;
        // The same point serves both sides, because rect starts at 0,0 and so painter and document
        // coordinates agree.
        hit.point = QPoint(200, 30);
        const double hitNs = nanosecondsPerCall(ours(hit));
        compare("hit test", sample, hitNs, nanosecondsPerCall(peer([&](QTextDocument &document) {
                    (void)document.documentLayout()->anchorAt(QPointF(200, 30));
                })));
        std::printf("%-12s %-16s %s\n", "", "", hitNs < 1e6 ? "hit test under 1 ms" : "HIT TEST OVER 1 ms");
    }
    return 0;
}
