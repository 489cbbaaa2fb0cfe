#pragma once

struct Pen
{
    int width = 1; // logical units of the canvas
};
