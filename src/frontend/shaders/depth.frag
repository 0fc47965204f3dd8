// The sun's depth pass: the shadow map has no colour, so the fragments write
// nothing but the depth the rasteriser gives them (the cheapest program).
void main() {}
