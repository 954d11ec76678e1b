// What registering a structured exception handler looks like in 32-bit
// code: a frame pushed onto the chain at fs:0 and taken off again.
// no-seh-frames.sh must find it.
extern "C" void WithSehFrame() {
    asm volatile(
        "pushl $0\n\t"
        "pushl %%fs:0\n\t"
        "movl %%esp, %%fs:0\n\t"
        "popl %%fs:0\n\t"
        "addl $4, %%esp" ::: "memory");
}
