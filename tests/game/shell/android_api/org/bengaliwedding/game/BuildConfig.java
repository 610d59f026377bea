package org.bengaliwedding.game;

public final class BuildConfig {
  public static final int VERSION_CODE = 1;
}
