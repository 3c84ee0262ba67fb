#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <limits>

namespace canvasfall {

// Reads the picture list's fields as its bytes arrive, so that a list of any size is read with
// little memory: the first keptEntries entries are kept, the rest only counted.
//
// The field rules: a field that starts with a double quote runs to the next quote (commas and
// line ends inside belong to it, and whatever follows the closing quote up to the separator is
// dropped); any other field runs to the next comma or line end. Blanks before a field are
// skipped, and a blank line gives no entry. Lines end in LF, CR LF or CR alone. Entries keep the
// bytes they have in the file (see PathBytes).
class PictureListParser {
public:
    explicit PictureListParser(qsizetype keptEntries = std::numeric_limits<qsizetype>::max());

    void feed(QByteArrayView bytes);
    // The end of the file, which also ends a field that runs to it.
    void finish();

    const QStringList& entries() const { return m_entries; }
    // Every entry read, kept or not.
    qsizetype count() const { return m_count; }

private:
    enum class State { BeforeField, Quoted, AfterQuoted, Unquoted, AfterCarriageReturn };

    void appendToField(QByteArrayView bytes);
    void endField();

    qsizetype m_keptEntries;
    State m_state = State::BeforeField;
    QByteArray m_field;
    QStringList m_entries;
    qsizetype m_count = 0;
};

} // namespace canvasfall
