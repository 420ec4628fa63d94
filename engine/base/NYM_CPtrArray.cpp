/*
 * Keeps a heap block of m_nMaxSize pointer slots, of which the first m_nSize are in use; every
 * method that grows the array goes through SetSize. New slots are null, either from allocation or
 * from SetSize's fill, so a grown array reads null until a slot is written.
 */
#include "engine/base/NYM_CPtrArray.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstring>
#include <vector>

int NYM_CPtrArray::objectCount = 0;

namespace {
constexpr int minimumGrowthStep = 4;
constexpr int maximumGrowthStep = 1024;
constexpr int growthDivisor = 8;

void** allocateZeroed(int slots) {
    void** data = new void*[slots];
    std::fill_n(data, slots, nullptr);
    return data;
}
} // namespace

NYM_CPtrArray::NYM_CPtrArray() {
    ++objectCount;
}

NYM_CPtrArray::~NYM_CPtrArray() {
    delete[] m_pData;
    --objectCount;
}

int NYM_CPtrArray::growthStep() const {
    if (m_nGrowBy != 0)
        return m_nGrowBy;
    // For 100 slots the step is 100 / 8 = 12; below 32 slots it is 4, and from 8192 slots on it is
    // 1024.
    return std::clamp(m_nSize / growthDivisor, minimumGrowthStep, maximumGrowthStep);
}

void NYM_CPtrArray::SetSize(int nNewSize, int nGrowBy) {
    if (nNewSize < 0)
        return;
    // A nGrowBy of 0 brings back the size-based step.
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;

    if (nNewSize == 0) {
        delete[] m_pData;
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
    } else if (!m_pData) {
        m_pData = allocateZeroed(nNewSize);
        m_nSize = m_nMaxSize = nNewSize;
    } else if (nNewSize <= m_nMaxSize) {
        // Slots past the old size may still hold pointers left there by RemoveAt, so they are
        // cleared.
        if (nNewSize > m_nSize)
            std::fill(m_pData + m_nSize, m_pData + nNewSize, nullptr);
        m_nSize = nNewSize;
    } else {
        // Capacity grows by at least one step, and to nNewSize when that is larger: with 16 slots
        // the step is 4, so a wanted size of 17 gives 20 slots and 30 gives 30. long long keeps
        // the sum from overflowing int.
        long long wanted = static_cast<long long>(m_nMaxSize) + growthStep();
        int newMax =
            static_cast<int>(std::max<long long>(std::min<long long>(wanted, INT_MAX), nNewSize));
        void** grown = allocateZeroed(newMax);
        std::copy(m_pData, m_pData + m_nSize, grown);
        delete[] m_pData;
        m_pData = grown;
        m_nSize = nNewSize;
        m_nMaxSize = newMax;
    }
}

void* NYM_CPtrArray::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_nSize)
        return nullptr;
    return m_pData[nIndex];
}

void NYM_CPtrArray::SetAt(int nIndex, void* newElement) {
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    m_pData[nIndex] = newElement;
}

void*& NYM_CPtrArray::ElementAt(int nIndex) {
    // Unlike GetAt, this does no range check once asserts are compiled out.
    assert(nIndex >= 0 && nIndex < m_nSize);
    return m_pData[nIndex];
}

void NYM_CPtrArray::SetAtGrow(int nIndex, void* newElement) {
    if (nIndex < 0)
        return;
    if (nIndex >= m_nSize)
        SetSize(nIndex + 1);
    m_pData[nIndex] = newElement;
}

int NYM_CPtrArray::Append(const NYM_CPtrArray& src) {
    int oldSize = m_nSize;
    int added = src.m_nSize;
    if (added == 0)
        return oldSize;
    SetSize(oldSize + added);
    // src may be this array, whose data SetSize has just moved: read it afterwards.
    std::copy(src.m_pData, src.m_pData + added, m_pData + oldSize);
    return oldSize;
}

void NYM_CPtrArray::Copy(const NYM_CPtrArray& src) {
    if (&src == this)
        return;
    // SetSize keeps the current block when it is already large enough.
    SetSize(src.m_nSize);
    if (src.m_nSize > 0)
        std::copy(src.m_pData, src.m_pData + src.m_nSize, m_pData);
}

void NYM_CPtrArray::InsertAt(int nIndex, void* newElement, int nCount) {
    if (nIndex < 0 || nCount <= 0)
        return;
    if (nIndex >= m_nSize) {
        SetSize(nIndex + nCount);
    } else {
        int oldSize = m_nSize;
        SetSize(oldSize + nCount);
        // Shifts the tail after SetSize has grown the block; memmove is used because the two
        // ranges overlap.
        std::memmove(m_pData + nIndex + nCount, m_pData + nIndex,
                     static_cast<size_t>(oldSize - nIndex) * sizeof(void*));
    }
    // Fills the opened gap. When nIndex lies past the end, the slots between the old size and
    // nIndex stay null.
    std::fill(m_pData + nIndex, m_pData + nIndex + nCount, newElement);
}

void NYM_CPtrArray::InsertAt(int nStartIndex, const NYM_CPtrArray* pNewArray) {
    if (!pNewArray || pNewArray->m_nSize == 0 || nStartIndex < 0)
        return;
    // A copy first, so that inserting an array into itself reads the old contents.
    std::vector<void*> inserted(pNewArray->m_pData, pNewArray->m_pData + pNewArray->m_nSize);
    // Opens the gap filled with the first pointer repeated, then overwrites it with the copies.
    InsertAt(nStartIndex, inserted.front(), static_cast<int>(inserted.size()));
    std::copy(inserted.begin(), inserted.end(), m_pData + nStartIndex);
}

void NYM_CPtrArray::RemoveAt(int nIndex, int nCount) {
    if (nIndex < 0 || nCount <= 0 || nIndex >= m_nSize)
        return;
    // With 10 slots, RemoveAt(8, 5) removes only slots 8 and 9.
    nCount = std::min(nCount, m_nSize - nIndex);
    int moved = m_nSize - (nIndex + nCount);
    if (moved > 0)
        std::memmove(m_pData + nIndex, m_pData + nIndex + nCount,
                     static_cast<size_t>(moved) * sizeof(void*));
    // Capacity is kept; only FreeExtra or SetSize(0) give memory back.
    m_nSize -= nCount;
}

void NYM_CPtrArray::FreeExtra() {
    if (m_nSize == m_nMaxSize)
        return;
    // An empty array ends with no block at all, as after SetSize(0).
    void** exact = m_nSize > 0 ? new void*[m_nSize] : nullptr;
    if (exact)
        std::copy(m_pData, m_pData + m_nSize, exact);
    delete[] m_pData;
    m_pData = exact;
    m_nMaxSize = m_nSize;
}
