import type { ViewFactory } from '../contract/CreationView';
import { CatView } from './CatView';
import { DeerView } from './DeerView';
import { FoxView } from './FoxView';
import { FrogView } from './FrogView';
import { HedgehogView } from './HedgehogView';
import { LadybirdView } from './LadybirdView';
import { MagicalCreatureView } from './MagicalCreatureView';
import { RabbitView } from './RabbitView';
import { SnailView } from './SnailView';
import { TurtleView } from './TurtleView';
import { WolfView } from './WolfView';
import { DragonView } from './DragonView';
import { KoiView } from './KoiView';
import { WhaleView } from './WhaleView';
import { SwanView } from './SwanView';
import { BirdView } from './BirdView';
import { PhoenixView } from './PhoenixView';
import { BeeView } from './BeeView';
import { DragonflyView } from './DragonflyView';
import { HummingbirdView } from './HummingbirdView';
import { ButterflyView } from './ButterflyView';
import { MothView } from './MothView';
import { FireflyView } from './FireflyView';
import { FishView } from './FishView';
import { OwlView } from './OwlView';
import { JellyfishView } from './JellyfishView';
import { SeahorseView } from './SeahorseView';

/** The animals' view factories, by material id: land animals, then fliers and swimmers. */
export const animalViews = {
  cat: (stroke) => new CatView(stroke),
  wolf: (stroke) => new WolfView(stroke),
  fox: (stroke) => new FoxView(stroke),
  deer: (stroke) => new DeerView(stroke),
  rabbit: (stroke) => new RabbitView(stroke),
  hedgehog: (stroke) => new HedgehogView(stroke),
  turtle: (stroke) => new TurtleView(stroke),
  frog: (stroke) => new FrogView(stroke),
  snail: (stroke) => new SnailView(stroke),
  ladybird: (stroke) => new LadybirdView(stroke),
  'magical-creature': (stroke) => new MagicalCreatureView(stroke),
  dragon: (stroke) => new DragonView(stroke),
  koi: (stroke) => new KoiView(stroke),
  whale: (stroke) => new WhaleView(stroke),
  swan: (stroke) => new SwanView(stroke),
  bird: (stroke) => new BirdView(stroke),
  phoenix: (stroke) => new PhoenixView(stroke),
  bee: (stroke) => new BeeView(stroke),
  dragonfly: (stroke) => new DragonflyView(stroke),
  hummingbird: (stroke) => new HummingbirdView(stroke),
  butterfly: (stroke) => new ButterflyView(stroke),
  moth: (stroke) => new MothView(stroke),
  firefly: (stroke) => new FireflyView(stroke),
  fish: (stroke) => new FishView(stroke),
  owl: (stroke) => new OwlView(stroke),
  jellyfish: (stroke) => new JellyfishView(stroke),
  seahorse: (stroke) => new SeahorseView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
