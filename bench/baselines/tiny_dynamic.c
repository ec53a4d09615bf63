/* Does nothing, linked as the desktop program must be (the C library and its
 * maths library shared, so that it can open its window module): the floor of
 * a later start of the desktop build. */
int main(void) { return 0; }
