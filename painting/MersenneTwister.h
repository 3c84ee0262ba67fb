#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace canvasfall {

// The 32-bit Mersenne Twister, MT19937: from the same seed, the same numbers as std::mt19937,
// so a seed shuffles the same paint order as it always has. It exists for speed: the standard
// one keeps its state in 64-bit words here and renews it a word at a time out of line, which
// cost a third of a capture; this one hands out its numbers a whole state at a time, renewed
// and tempered in loops of fixed length over 32-bit words that the compiler vectorises.
class MersenneTwister {
public:
    static constexpr std::size_t StateSize = 624;
    using Block = std::array<std::uint32_t, StateSize>;

    explicit MersenneTwister(std::uint32_t seed)
    {
        m_state[0] = seed;
        for (std::uint32_t i = 1; i < StateSize; ++i) {
            const std::uint32_t previous = m_state[i - 1];
            m_state[i] = 1812433253U * (previous ^ (previous >> 30)) + i;
        }
    }

    // The next StateSize numbers, in order.
    void nextBlock(Block& numbers)
    {
        renew();
        for (std::size_t i = 0; i < StateSize; ++i)
            numbers[i] = temper(m_state[i]);
    }

private:
    static constexpr std::size_t Shift = 397;

    static constexpr std::uint32_t temper(std::uint32_t word)
    {
        word ^= word >> 11;
        word ^= (word << 7) & 0x9D2C5680U;
        word ^= (word << 15) & 0xEFC60000U;
        word ^= word >> 18;
        return word;
    }

    static constexpr std::uint32_t twisted(std::uint32_t word, std::uint32_t next)
    {
        const std::uint32_t joined = (word & 0x80000000U) | (next & 0x7FFFFFFFU);
        return (joined >> 1) ^ ((0U - (joined & 1U)) & 0x9908B0DFU);
    }

    // Each loop reads the words it writes only 227 words behind the one it writes, if at all,
    // so each one vectorises; their lengths are multiples of four for the same reason.
    void renew()
    {
        constexpr std::size_t FirstPart = 224; // of the StateSize - Shift = 227 words
        for (std::size_t i = 0; i < FirstPart; ++i)
            m_state[i] = m_state[i + Shift] ^ twisted(m_state[i], m_state[i + 1]);
        for (std::size_t i = FirstPart; i < StateSize - Shift; ++i)
            m_state[i] = m_state[i + Shift] ^ twisted(m_state[i], m_state[i + 1]);
        for (std::size_t i = StateSize - Shift; i < StateSize - 1; ++i)
            m_state[i] = m_state[i + Shift - StateSize] ^ twisted(m_state[i], m_state[i + 1]);
        m_state[StateSize - 1] = m_state[Shift - 1] ^ twisted(m_state[StateSize - 1], m_state[0]);
    }

    std::array<std::uint32_t, StateSize> m_state;
};

} // namespace canvasfall
