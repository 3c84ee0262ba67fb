// The screensaver service's list of holds under any sequence of calls from a few clients: it must
// not fault, and it must agree with a plain model of the rules: cookies never 0 and never given
// twice while held, a cookie lets go only for the client it was given to, a client's leaving
// drops all its holds and no one else's, no client beyond its share, no text beyond its length
// nor cut inside a character.
//
// Each call takes one byte: the lower two bits say what (inhibit, uninhibit, leave), the next two
// which of four clients. An inhibit takes a length byte and that many bytes of text; an uninhibit
// a byte choosing one of the cookies given so far (or a cookie never given).

#include "startup/InhibitorList.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using canvasfall::InhibitorList;

namespace {

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "The hold list broke a rule: %s\n", what);
        std::abort();
    }
}

bool cutBetweenCharacters(const std::string& kept, const std::string& sent)
{
    if (kept.size() > InhibitorList::LongestText || sent.compare(0, kept.size(), kept) != 0)
        return false;
    return kept.size() == sent.size()
        || (static_cast<unsigned char>(sent[kept.size()]) & 0xC0) != 0x80;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string clients[] = { ":1.1", ":1.2", ":1.3", ":1.4" };
    // Starting close to the end of the count, so that inputs reach the wrap.
    InhibitorList holds(size > 0 && data[0] % 2 ? 0xFFFFFFF0u : 0u);
    std::map<std::uint32_t, std::string> model; // cookie to client
    std::vector<std::uint32_t> given;

    std::size_t at = 1;
    while (at < size) {
        const std::uint8_t call = data[at++];
        const std::string& client = clients[(call >> 2) % 4];
        switch (call % 4) {
        case 0:
        case 1: {
            const std::size_t length = at < size ? data[at++] * 3 : 0;
            const std::size_t taken = std::min(length, size - at);
            const std::string text(reinterpret_cast<const char*>(data + at), taken);
            at += taken;
            std::size_t held = 0;
            for (const auto& [cookie, owner] : model)
                held += owner == client;
            const auto cookie = holds.inhibit(client, text, "reason: " + text);
            if (held >= InhibitorList::MostHoldsPerClient) {
                check(!cookie, "a client got more holds than its share");
                break;
            }
            check(cookie.has_value(), "a client within its share was refused");
            check(*cookie != 0, "cookie 0 given");
            check(!model.contains(*cookie), "a held cookie given again");
            model[*cookie] = client;
            given.push_back(*cookie);
            const InhibitorList::Hold* hold = holds.find(*cookie);
            check(hold && hold->client == client, "a new hold cannot be found");
            check(cutBetweenCharacters(hold->application, text), "an application name kept wrong");
            check(cutBetweenCharacters(hold->reason, "reason: " + text), "a reason kept wrong");
            break;
        }
        case 2: {
            const std::uint8_t choice = at < size ? data[at++] : 0;
            const std::uint32_t cookie
                = choice < given.size() ? given[given.size() - 1 - choice] : choice;
            const auto owner = model.find(cookie);
            const bool expected = owner != model.end() && owner->second == client;
            check(holds.uninhibit(cookie, client) == expected, "uninhibit answered wrong");
            if (expected)
                model.erase(owner);
            break;
        }
        default:
            holds.clientLeft(client);
            std::erase_if(model, [&](const auto& entry) { return entry.second == client; });
            break;
        }
        check(holds.size() == model.size(), "the number of holds differs");
        check(holds.empty() == model.empty(), "empty() is wrong");
        for (const std::string& each : clients) {
            bool any = false;
            for (const auto& [cookie, owner] : model)
                any = any || owner == each;
            check(holds.holdsAny(each) == any, "holdsAny() is wrong");
        }
    }
    return 0;
}
