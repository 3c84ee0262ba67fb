/*
 * Hands each changed control value to SettingSaver, whose failure messages appear over the given
 * widget.
 */
#include "SettingWriter.h"

namespace canvasfall {

// m_prompts is declared before m_saver, so it exists before the saver is given it.
SettingWriter::SettingWriter(SettingsStore& store, QWidget* messageParent)
    : m_prompts(messageParent)
    , m_saver(store, m_prompts)
{
}

bool SettingWriter::write(std::string_view key, const QString& value)
{
    return m_saver.write(key, value.toStdString());
}

} // namespace canvasfall
