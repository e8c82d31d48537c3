#pragma once

// The pointer as the orbit cameras read it: gathered once per frame and handed to the next physics step,
// so a press, a release, a drag or a wheel turn in a frame without a physics step is not lost and one in
// a frame with two steps is not counted twice. A press on the interface does not reach the orbit.
class OrbitPointer {
public:
    struct Sample {
        bool pressed = false, released = false, held = false;
        float dx = 0, dy = 0, scroll = 0;
    };
    // Reads this frame's pointer, once per frame whatever the number of calls.
    void Gather();
    // What gathered since the last take; the button's held state carries over.
    Sample Take();

private:
    Sample pending_;
    long long gatheredFrame_ = -1;
};
