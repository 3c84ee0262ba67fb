#include "WebAddress.h"

#include "store/SettingsStore.h"
#include "store/Utf8Text.h"

namespace canvasfall {

std::string webAddressSetting(const SettingsStore& store, std::string_view key)
{
    return std::string(withoutBlanks(store.read(key, {})));
}

std::optional<QUrl> openableWebAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

QString installedUserGuide()
{
    return QStringLiteral(CANVASFALL_USER_GUIDE);
}

} // namespace canvasfall
