#pragma once

// A drawn control whose backing scale and activation the test says: the test display is shared
// and has standard density.
template <class Base>
class Probe : public Base {
public:
    int scale = 1;
    bool active = true;
    bool Active() const override { return active; }

protected:
    int BackingScale() const override { return scale; }
};
