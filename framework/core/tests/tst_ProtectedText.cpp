// Secrets of a settings file: the stored form never holds the text, the key
// file is the owner's alone, an earlier plain value still reads, and a value
// under another key, a changed value or a key that cannot be made give
// nothing rather than a wrong text or a stored secret.

#include "Oxal_ProtectedText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Accented letters, a hyphen and a blank make the round trip prove more than plain ASCII would.
const QString Secret = u"κωδικός-Γραφείου 2026"_s;

// Replaces the whole content of a file. The file closes when the function returns, so the bytes
// are written out before the next call reads them.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestProtectedText : public QObject
{
    Q_OBJECT

private slots:
    void keyFileBesideTheSettings();
    void roundTripUnderANewOwnerOnlyKey();
    void eachProtectionDiffers();
    void plainValueReadsAsItIs();
    void unreadableValuesReadEmpty_data();
    void unreadableValuesReadEmpty();
    void keyThatCannotBeMadeStoresNothing_data();
    void keyThatCannotBeMadeStoresNothing();
};

void TestProtectedText::keyFileBesideTheSettings()
{
    // The key keeps the folder and base name of the settings file; only the extension changes.
    QCOMPARE(Oxal_ProtectedTextKeyFile(u"/opt/tavrion/bin/tavrion.ini"_s), u"/opt/tavrion/bin/tavrion.key"_s);
}

void TestProtectedText::roundTripUnderANewOwnerOnlyKey()
{
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(u"tavrion.key"_s);
    QString error;
    // No key exists in the new folder yet, so this call also has to create it.
    const QString stored = Oxal_ProtectText(Secret, keyFile, &error);
    QCOMPARE(error, QString());
    QVERIFY2(stored.startsWith(u"enc1:"_s), qPrintable(stored));
    QVERIFY(!stored.contains(Secret));
    QVERIFY(Oxal_IsProtectedText(stored));
    QCOMPARE(QFile(keyFile).size(), 32);
    // On Unix Qt reports the current user's rights beside the owner's. Masking them out leaves
    // owner, group and others, of which only the owner's may be set.
    QCOMPARE(QFile::permissions(keyFile) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(Oxal_RevealText(stored, keyFile), Secret);
    // An empty text stays empty instead of becoming a protected value, and that is no error.
    QCOMPARE(Oxal_ProtectText(QString(), keyFile, &error), QString());
}

void TestProtectedText::eachProtectionDiffers()
{
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(u"tavrion.key"_s);
    QString error;
    const QString first = Oxal_ProtectText(Secret, keyFile, &error);
    const QString second = Oxal_ProtectText(Secret, keyFile, &error);
    // The same text under the same key gives another stored value each time, so stored values
    // cannot be compared to see whether a text changed.
    QVERIFY(first != second);
    QCOMPARE(Oxal_RevealText(second, keyFile), Secret);
}

void TestProtectedText::plainValueReadsAsItIs()
{
    QTemporaryDir dir;
    // The key file does not exist, which shows that a plain value is returned without needing one.
    QCOMPARE(Oxal_RevealText(Secret, dir.filePath(u"missing.key"_s)), Secret);
    QVERIFY(!Oxal_IsProtectedText(Secret));
}

void TestProtectedText::unreadableValuesReadEmpty_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another key") << u"key"_s;
    QTest::newRow("key file removed") << u"no key"_s;
    QTest::newRow("a byte of the value changed") << u"value"_s;
    QTest::newRow("value cut short") << u"short"_s;
    QTest::newRow("value not base64") << u"garbage"_s;
}

void TestProtectedText::unreadableValuesReadEmpty()
{
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(u"tavrion.key"_s);
    QString error;
    QString stored = Oxal_ProtectText(Secret, keyFile, &error);
    // Without this check a failed protection would leave an empty value, and the final comparison
    // could pass for the wrong reason.
    QVERIFY(!stored.isEmpty());
    if (change == u"key"_s) {
        // The key has the proper length of 32 bytes, so its content alone must lead to the
        // refusal.
        writeFile(keyFile, QByteArray(32, 'k'));
    } else if (change == u"no key"_s) {
        QVERIFY(QFile::remove(keyFile));
    } else if (change == u"value"_s) {
        QByteArray sealed = QByteArray::fromBase64(stored.mid(5).toLatin1());
        // Flipping one bit of the decoded bytes and encoding them again keeps the value well
        // formed, so only a check of the content can notice it.
        sealed[14] = char(sealed.at(14) ^ 1);
        stored = u"enc1:"_s + QString::fromLatin1(sealed.toBase64());
    } else if (change == u"short"_s) {
        // Five characters of prefix and 15 of base64 remain, which decode to 11 bytes at most.
        stored = stored.left(20);
    } else {
        // The prefix stays, otherwise the text would be read as a plain value and returned as it
        // is.
        stored = u"enc1:**not base64**"_s;
    }
    QCOMPARE(Oxal_RevealText(stored, keyFile), QString());
}

void TestProtectedText::keyThatCannotBeMadeStoresNothing_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("a folder in the key's place") << u"folder"_s;
    QTest::newRow("a file too short to be a key") << u"short file"_s;
    QTest::newRow("the settings' folder missing") << u"no folder"_s;
}

void TestProtectedText::keyThatCannotBeMadeStoresNothing()
{
    QFETCH(QString, obstacle);
    QTemporaryDir dir;
    QString keyFile = dir.filePath(u"tavrion.key"_s);
    // A folder of the same name keeps a key file from being opened there, a five-byte file must
    // not pass as a key, and a missing parent folder is not created.
    if (obstacle == u"folder"_s)
        QVERIFY(QDir().mkpath(keyFile));
    else if (obstacle == u"short file"_s)
        writeFile(keyFile, "short");
    else
        keyFile = dir.filePath(u"missing/tavrion.key"_s);
    QString error;
    QCOMPARE(Oxal_ProtectText(Secret, keyFile, &error), QString());
    // An empty result is also what an empty text gives, so the error is what tells a caller that
    // nothing was protected.
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestProtectedText)
#include "tst_ProtectedText.moc"
