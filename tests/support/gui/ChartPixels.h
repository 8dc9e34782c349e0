#pragma once

class QLabel;

// Pixels of the yellow band of a grading chart shown in a picture label.
int BandPixels(const QLabel* image);
