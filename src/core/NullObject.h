// Base for rows that need one shared object meaning "none" (for example a catalogue row that was not
// found). A missing reference and a flagged object compare equal; any other object equals only itself.
#pragma once

namespace koikoi {

class INullObject {
public:
    virtual ~INullObject() = default;
    virtual bool IsNull() const = 0;
    virtual void ObjectSetupNull() = 0;
};

template <class T>
class NullObject : public INullObject {
public:
    bool IsNull() const override { return _isNull; }
    void ObjectSetupNull() override { _isNull = true; }

    // The shared "none" object of T, flagged as null.
    static T& Null() {
        T& self = SelfNull();
        self.ObjectSetupNull();
        return self;
    }
    T& GetObjectNull() const { return Null(); }

    // Equality rules for possibly missing references.
    static bool Same(const T* a, const T* b) {
        if (a == b) return true;
        const bool aNull = a == nullptr || a->IsNull();
        const bool bNull = b == nullptr || b->IsNull();
        return aNull && bNull;
    }

    friend bool operator==(const NullObject& a, const NullObject& b) {
        return Same(static_cast<const T*>(&a), static_cast<const T*>(&b));
    }

protected:
    bool _isNull = false;

private:
    static T& SelfNull() {
        static T self;
        return self;
    }
};

}  // namespace koikoi
