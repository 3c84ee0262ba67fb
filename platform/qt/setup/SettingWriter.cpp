#include "SettingWriter.h"

#include "DialogMessages.h"
#include "store/SettingsStore.h"

namespace canvasfall {

SettingWriter::SettingWriter(SettingsStore& store, QWidget* messageParent)
    : m_store(store)
    , m_messageParent(messageParent)
{
}

bool SettingWriter::write(std::string_view key, const QString& value)
{
    const WriteResult result = m_store.write(key, value.toStdString());
    if (result || m_showingFailure)
        return result.succeeded();
    m_showingFailure = true;
    showSaveFailure(m_messageParent,
        QStringLiteral("The setting %1 could not be saved as \"%2\".")
            .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), value),
        QString::fromStdString(result.reason()));
    if (m_showStoredValues)
        m_showStoredValues();
    m_showingFailure = false;
    return false;
}

} // namespace canvasfall
