#pragma once

// A growable array of untyped pointers it does not own. Capacity grows by m_nGrowBy
// slots, or by an eighth of the size (4..1024) when no step is set.
class NYM_CPtrArray {
public:
    NYM_CPtrArray();
    NYM_CPtrArray(const NYM_CPtrArray&) = delete;
    NYM_CPtrArray& operator=(const NYM_CPtrArray&) = delete;
    ~NYM_CPtrArray();

    // nGrowBy other than -1 becomes the growth step. A negative size is ignored.
    void SetSize(int nNewSize, int nGrowBy = -1);
    int GetSize() const { return m_nSize; }
    int GetUpperBound() const { return m_nSize - 1; }
    // The number of allocated slots.
    int GetMaxSize() const { return m_nMaxSize; }

    // Out-of-range reads give null and out-of-range writes are ignored.
    void* GetAt(int nIndex) const;
    void SetAt(int nIndex, void* newElement);
    // The slot itself; the index must lie within the array.
    void*& ElementAt(int nIndex);
    void* operator[](int nIndex) const { return GetAt(nIndex); }
    void** GetData() { return m_pData; }

    // Grows the array to nIndex + 1 when needed, then sets the slot.
    void SetAtGrow(int nIndex, void* newElement);
    // Appends the other array's pointers; returns the old size.
    int Append(const NYM_CPtrArray& src);
    void Copy(const NYM_CPtrArray& src);
    // Inserts nCount copies of newElement at nIndex (growing when nIndex lies past the end).
    void InsertAt(int nIndex, void* newElement, int nCount = 1);
    void InsertAt(int nStartIndex, const NYM_CPtrArray* pNewArray);
    // Removes nCount slots from nIndex; a range reaching past the end is cut at the end.
    void RemoveAt(int nIndex, int nCount = 1);
    void FreeExtra();
    void RemoveAll() { SetSize(0); }

    static int objectCount;

private:
    int growthStep() const;

    void** m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = 0;
};
