#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <vector>

class TEkRTF;
class TOxalDataSet;

// The data of a filling run kept in a JSON file: report variables, datasets
// and the component's settings. Used by the command-line filler and by the
// conformance cases.
//
// {"options": ["eoClearMissedFields", ...], "trueValue": "ΝΑΙ", "falseValue": "ΟΧΙ",
//  "lang": 1032, "unicodeByDefault": true, "codePage": 1253,
//  "variables": {"name": "text" | 1.5 | true | {"date": "2017-10-05"} | {"datetime": "2017-10-05T14:03:09"}},
//  "datasets": [{"name": "People", "fields": [{"name": "NAME", "type": "string", "size": 40}],
//                "rows": [["Ann"], [null]]}]}
class EkDataFile {
public:
    EkDataFile();
    ~EkDataFile();

    // False with `error` set when the file cannot be read or is not such data.
    bool load(const QString &fileName, QString &error);
    bool loadJson(const QByteArray &json, QString &error);
    // Applies the settings and variables to a report.
    void applyTo(TEkRTF &report) const;
    QList<TOxalDataSet *> dataSets() const;

private:
    struct Settings;
    std::unique_ptr<Settings> m_settings;
    std::vector<std::unique_ptr<TOxalDataSet>> m_dataSets;
};
