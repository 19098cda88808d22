#pragma once

#include <QList>

// A list of object references in which removal empties the slot instead of
// shrinking the list, so that the slot indexes of the others stay; adding
// fills the first empty slot. The list does not own its objects.
template <typename T>
class TOxalDbHoleList
{
public:
    // The slot index; -1 when the object is listed already.
    int add(T *object)
    {
        if (find(object) >= 0)
            return -1;
        const int hole = int(m_slots.indexOf(nullptr));
        if (hole >= 0) {
            m_slots[hole] = object;
            return hole;
        }
        m_slots.append(object);
        return int(m_slots.size()) - 1;
    }
    int find(const T *object) const { return int(m_slots.indexOf(object)); }
    // The object that was in the slot, or nullptr (also for an index out of range).
    T *take(int index)
    {
        if (index < 0 || index >= m_slots.size())
            return nullptr;
        T *object = m_slots.at(index);
        m_slots[index] = nullptr;
        return object;
    }
    // The objects listed, in slot order.
    QList<T *> objects() const
    {
        QList<T *> listed;
        for (T *object : m_slots)
            if (object)
                listed.append(object);
        return listed;
    }
    int count() const { return int(m_slots.size() - m_slots.count(nullptr)); }
    int slotCount() const { return int(m_slots.size()); }
    void clear() { m_slots.clear(); }

private:
    QList<T *> m_slots;
};
