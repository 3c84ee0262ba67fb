/*
 * Records every told or asked message in order, answers each question with the next queued answer
 * or No once none remain, and notes a web address only while addressesOpen is true.
 */
#include "RecordingPrompts.h"

namespace canvasfall::testing {

void RecordingPrompts::tell(Icon icon, const std::string& title, const std::string& text)
{
    messages.push_back({ icon, title, text });
}

bool RecordingPrompts::ask(const std::string& title, const std::string& text)
{
    messages.push_back({ Icon::Question, title, text });
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

bool RecordingPrompts::openWebAddress(const std::string& address)
{
    if (addressesOpen)
        openedAddresses.push_back(address);
    return addressesOpen;
}

} // namespace canvasfall::testing
