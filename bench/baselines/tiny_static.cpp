// Does nothing: what starting a small static process costs.
int main() { return 0; }
