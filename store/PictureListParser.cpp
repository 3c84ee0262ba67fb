/*
 * Splits the picture list into entries with a byte-by-byte state machine whose state survives from
 * one feed call to the next, so a field or quote may span two chunks. finish must follow the last
 * chunk. Ended fields go to endField, which keeps the first m_keptEntries and counts all. Example:
 * feed of a,"b,c"x CR LF d, then finish, gives a, b,c and d (x dropped), count 3.
 */
#include "PictureListParser.h"

namespace canvasfall {

PictureListParser::PictureListParser(std::size_t keptEntries)
    : m_keptEntries(keptEntries)
{
}

void PictureListParser::feed(std::string_view bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        const char byte = bytes[at];
        // A case that ends with continue leaves at unchanged, so the same byte is read again in
        // its new state; break moves on by one byte.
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
            // With no closing quote in this chunk, the rest of the chunk is taken and the state
            // stays Quoted, so the next chunk carries on the field. A closing quote ends the field
            // even when it is empty, so "" gives an empty entry.
            const std::size_t close = bytes.find('"', at);
            const std::size_t stop = close == std::string_view::npos ? bytes.size() : close;
            appendToField(bytes.substr(at, stop - at));
            at = stop;
            if (close != std::string_view::npos) {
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
            std::size_t stop = bytes.find_first_of(",\n\r", at);
            if (stop == std::string_view::npos)
                stop = bytes.size();
            appendToField(bytes.substr(at, stop - at));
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
    // An unclosed quoted field still becomes an entry here.
    if (m_state == State::Quoted || m_state == State::Unquoted)
        endField();
    m_state = State::BeforeField;
}

void PictureListParser::appendToField(std::string_view bytes)
{
    // Entries past the kept ones are only counted, so a huge list costs no memory for them.
    if (m_count < m_keptEntries)
        m_field.append(bytes);
}

void PictureListParser::endField()
{
    if (m_count < m_keptEntries)
        m_entries.push_back(m_field);
    m_field.clear();
    // m_count grows for every field, kept or not, so it can exceed m_keptEntries.
    ++m_count;
}

} // namespace canvasfall
