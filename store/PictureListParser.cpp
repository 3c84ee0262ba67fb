#include "PictureListParser.h"

#include "PathBytes.h"

namespace canvasfall {

PictureListParser::PictureListParser(qsizetype keptEntries)
    : m_keptEntries(keptEntries)
{
}

void PictureListParser::feed(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        const char byte = bytes[at];
        switch (m_state) {
        case State::AfterCarriageReturn:
            m_state = State::BeforeField;
            if (byte == '\n') {
                ++at;
                continue;
            }
            // Any other byte starts the next line: read it again as its first.
            continue;
        case State::BeforeField:
            if (byte == '"') {
                m_state = State::Quoted;
            } else if (byte == '\r') {
                m_state = State::AfterCarriageReturn;
            } else if (byte == ',') {
                endField(); // an empty field between two commas
            } else if (byte != ' ' && byte != '\t' && byte != '\n') {
                m_state = State::Unquoted;
                continue;
            }
            break;
        case State::Quoted: {
            const qsizetype close = bytes.indexOf('"', at);
            const qsizetype stop = close < 0 ? bytes.size() : close;
            appendToField(bytes.sliced(at, stop - at));
            at = stop;
            if (close >= 0) {
                endField();
                m_state = State::AfterQuoted;
                ++at;
            }
            continue;
        }
        case State::AfterQuoted:
            if (byte == ',' || byte == '\n')
                m_state = State::BeforeField;
            else if (byte == '\r')
                m_state = State::AfterCarriageReturn;
            break;
        case State::Unquoted: {
            qsizetype stop = at;
            while (stop < bytes.size() && bytes[stop] != ',' && bytes[stop] != '\n'
                && bytes[stop] != '\r')
                ++stop;
            appendToField(bytes.sliced(at, stop - at));
            at = stop;
            if (stop < bytes.size()) {
                endField();
                m_state = bytes[stop] == '\r' ? State::AfterCarriageReturn : State::BeforeField;
                ++at;
            }
            continue;
        }
        }
        ++at;
    }
}

void PictureListParser::finish()
{
    if (m_state == State::Quoted || m_state == State::Unquoted)
        endField();
    m_state = State::BeforeField;
}

void PictureListParser::appendToField(QByteArrayView bytes)
{
    // Entries past the kept ones are only counted, so a huge list costs no memory for them.
    if (m_count < m_keptEntries)
        m_field.append(bytes);
}

void PictureListParser::endField()
{
    if (m_count < m_keptEntries)
        m_entries.append(PathBytes::toText(m_field));
    m_field.truncate(0);
    ++m_count;
}

} // namespace canvasfall
